#include "time/LocalZone.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "time/FileHead.h"
#include "time/ZoneFileChoice.h"

namespace {

// Far more than any real zone file; it keeps a name that points at a huge
// file or a device from being read without end.
constexpr size_t kMaxZoneFileBytes = 256 * 1024;

ZoneRules& LoadedZone() {
    static ZoneRules zone;
    return zone;
}

}  // namespace

ZoneRules LoadZoneRules(const std::string& root, const char* tzdir) {
    const std::optional<std::string> file =
        ReadFileHead(root + ChooseZoneFile(root, tzdir), kMaxZoneFileBytes);
    if (!file) return {};
    return ZoneRules::Parse(
        std::span(reinterpret_cast<const uint8_t*>(file->data()), file->size()));
}

void LoadZoneOffset() {
    LoadedZone() = LoadZoneRules("", std::getenv("TZDIR"));
}

const ZoneRules& LocalZone() {
    return LoadedZone();
}
