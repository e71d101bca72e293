// A fixed hash of the input, from which a target derives the choices it
// makes besides the input itself (which key to write, which instants to
// ask for), so that a saved crash input replays the same choices.
#pragma once

#include <cstdint>
#include <string_view>

inline uint64_t InputHash(std::string_view bytes) {
    uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
    return hash;
}

// The next number of a sequence started from such a hash (splitmix64).
inline uint64_t NextFromHash(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}
