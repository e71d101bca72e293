// Reading the start of a small system file in one go.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Up to maxBytes from the start of the file; nullopt when it cannot be
// opened. A read error ends the text where it happened.
std::optional<std::string> ReadFileHead(const std::string& path, size_t maxBytes);
