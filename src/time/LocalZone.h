// The zone of the system's local time, read once when the program starts.
#pragma once

#include <string>

#include "time/ZoneRules.h"

// The rules of the zone file ChooseZoneFile picks under root; universal
// time when that file cannot be read or is not a valid zone file.
ZoneRules LoadZoneRules(const std::string& root, const char* tzdir);

// Reads the real system's zone, with the TZDIR of the environment, into
// LocalZone. The entry calls it once, before anything asks for local time;
// no file is read after it.
void LoadZoneOffset();

// The zone LoadZoneOffset read; universal time before it has run.
const ZoneRules& LocalZone();
