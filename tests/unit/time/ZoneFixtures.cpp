/*
 * Locates, reads and parses the zone files built for the tests. A path is ZONE_FIXTURE_DIR, the
 * form, "Test" and the zone, so ("slim", "Berlin") gives ZONE_FIXTURE_DIR/slim/Test/Berlin.
 * Reading a missing file throws std::runtime_error, and LoadZoneFixture reads and then parses with
 * ZoneRules::Parse.
 */
#include "ZoneFixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

std::string ZoneFixturePath(const std::string& form, const std::string& zone) {
    return std::string(ZONE_FIXTURE_DIR) + "/" + form + "/Test/" + zone;
}

std::vector<uint8_t> ReadZoneFixture(const std::string& form, const std::string& zone) {
    std::ifstream file(ZoneFixturePath(form, zone), std::ios::binary);
    if (!file) throw std::runtime_error("missing zone fixture " + ZoneFixturePath(form, zone));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ZoneRules ParseZoneBytes(const std::vector<uint8_t>& bytes) {
    return ZoneRules::Parse(bytes);
}

ZoneRules LoadZoneFixture(const std::string& form, const std::string& zone) {
    return ParseZoneBytes(ReadZoneFixture(form, zone));
}
