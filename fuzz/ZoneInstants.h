// The instants at which the zone targets ask for the offset: the limits of
// 32 and 64 bits and the years the clock may live to, every transition of
// the file and the seconds on either side of it, and some drawn from the
// input's hash.
#pragma once

#include <cstdint>
#include <vector>

#include "TzifFacts.h"

std::vector<int64_t> ZoneInstants(const TzifFacts& facts, uint64_t hash);
