// The zone files compiled from zones/test-zones.zi at build time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "time/ZoneRules.h"

// The path of a compiled zone, form "fat" or "slim", zone e.g. "Berlin".
std::string ZoneFixturePath(const std::string& form, const std::string& zone);

std::vector<uint8_t> ReadZoneFixture(const std::string& form, const std::string& zone);

ZoneRules ParseZoneBytes(const std::vector<uint8_t>& bytes);

ZoneRules LoadZoneFixture(const std::string& form, const std::string& zone);
