#include "settings/IniInteger.h"

namespace settings {
namespace {

constexpr size_t kLongestNumberText = 255;
constexpr uint64_t kLargestDecimal = 2147483647;
constexpr uint64_t kLargestRadix = 4294967295;

int DigitValue(char byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return -1;
}

// Consumes a base mark at the front of the text and returns the base.
unsigned TakeBase(std::string_view& text) {
    if (text.empty()) return 10;
    switch (text.front()) {
        case '$':
        case 'x':
        case 'X':
            text.remove_prefix(1);
            return 16;
        case '%':
            text.remove_prefix(1);
            return 2;
        case '&':
            text.remove_prefix(1);
            return 8;
        case '0':
            if (text.size() >= 2 && (text[1] == 'x' || text[1] == 'X')) {
                text.remove_prefix(2);
                return 16;
            }
            return 10;
        default:
            return 10;
    }
}

}  // namespace

std::optional<int32_t> ParseIniInteger(std::string_view text) {
    if (text.size() > kLongestNumberText) return std::nullopt;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const unsigned base = TakeBase(text);
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;

    // Decimal numbers keep their sign apart and so reach one further below
    // zero; the other bases fill all 32 bits and carry the sign in them.
    const uint64_t limit = base == 10 ? kLargestDecimal + (negative ? 1 : 0) : kLargestRadix;
    uint64_t number = 0;
    for (char byte : text) {
        const int digit = DigitValue(byte);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
        number = number * base + static_cast<unsigned>(digit);
        if (number > limit) return std::nullopt;
    }
    uint32_t bits = static_cast<uint32_t>(number);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

}  // namespace settings
