// The number a settings value text stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace settings {

// Reads a decimal number, or a hexadecimal ("$", "x", "0x"), binary ("%") or
// octal ("&") one whose 32 bits are taken as two's complement. Leading blanks
// and tabs and one sign are allowed, nothing after the digits. Empty when the
// text is not such a number, does not fit, or is longer than 255 bytes.
std::optional<int32_t> ParseIniInteger(std::string_view text);

}  // namespace settings
