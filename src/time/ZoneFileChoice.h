// Which zone file describes the system's local time.
#pragma once

#include <string>

// The zone file of the system whose root directory is root ("" for the real
// one; tests pass a directory that stands in for it), given the value of
// TZDIR (nullptr when unset). The result is a path in that system, to be
// prefixed with root to open it.
//
// The zone named in /etc/timezone (up to its first line feed, at most 255
// bytes, nothing trimmed) wins; otherwise /etc/localtime, then
// /usr/lib/zoneinfo/localtime, then "localtime". A name not starting with
// "/" is looked up in TZDIR when set and not empty, else in
// /usr/share/zoneinfo. TZ is never consulted: the zone is the system's.
std::string ChooseZoneFile(const std::string& root, const char* tzdir);
