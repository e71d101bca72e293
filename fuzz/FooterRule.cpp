#include "FooterRule.h"

namespace {

bool IsAlpha(char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// A name of at least three letters, or of at least three letters, digits,
// "+" and "-" between angle brackets.
bool TakeName(std::string_view& text) {
    size_t length = 0;
    if (!text.empty() && text[0] == '<') {
        const size_t close = text.find('>');
        if (close == std::string_view::npos || close < 4) return false;
        for (size_t i = 1; i < close; ++i) {
            if (!IsAlpha(text[i]) && !IsDigit(text[i]) && text[i] != '+' && text[i] != '-') {
                return false;
            }
        }
        length = close + 1;
    } else {
        while (length < text.size() && IsAlpha(text[length])) ++length;
        if (length < 3) return false;
    }
    text.remove_prefix(length);
    return true;
}

// Between one and `mostDigits` digits, a value up to `most`, and no digit
// after them: readers differ on leading zeros ("M4.1.01").
std::optional<int64_t> TakeNumber(std::string_view& text, int64_t most, size_t mostDigits,
                                  size_t leastDigits = 1) {
    int64_t value = 0;
    size_t length = 0;
    while (length < text.size() && IsDigit(text[length])) {
        if (length == mostDigits) return std::nullopt;
        value = value * 10 + (text[length++] - '0');
    }
    if (length < leastDigits || value > most) return std::nullopt;
    text.remove_prefix(length);
    return value;
}

// [+-]hh[:mm[:ss]] in seconds, hours up to `mostHours`, minutes and seconds
// of two digits each.
std::optional<int64_t> TakeClock(std::string_view& text, int64_t mostHours) {
    int64_t sign = 1;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    const std::optional<int64_t> hours = TakeNumber(text, mostHours, mostHours > 99 ? 3 : 2);
    if (!hours) return std::nullopt;
    int64_t seconds = *hours * 3600;
    for (const int64_t unit : {60, 1}) {
        if (text.empty() || text[0] != ':') break;
        text.remove_prefix(1);
        const std::optional<int64_t> part = TakeNumber(text, 59, 2, 2);
        if (!part) return std::nullopt;
        seconds += *part * unit;
    }
    return sign * seconds;
}

// Jn, n or Mm.w.d, then an optional /time.
bool TakeChange(std::string_view& text) {
    if (text.empty()) return false;
    if (text[0] == 'J') {
        text.remove_prefix(1);
        const auto day = TakeNumber(text, 365, 3);
        if (!day || *day < 1) return false;
    } else if (text[0] == 'M') {
        text.remove_prefix(1);
        const auto month = TakeNumber(text, 12, 2);
        if (!month || *month < 1 || text.empty() || text[0] != '.') return false;
        text.remove_prefix(1);
        const auto week = TakeNumber(text, 5, 1);
        if (!week || *week < 1 || text.empty() || text[0] != '.') return false;
        text.remove_prefix(1);
        if (!TakeNumber(text, 6, 1)) return false;
    } else if (!TakeNumber(text, 365, 3)) {
        return false;
    }
    if (!text.empty() && text[0] == '/') {
        text.remove_prefix(1);
        return TakeClock(text, 167).has_value();
    }
    return true;
}

}  // namespace

std::optional<FooterRule> FooterRule::Read(std::string_view text) {
    if (!TakeName(text)) return std::nullopt;
    // POSIX counts offsets west of Greenwich.
    const std::optional<int64_t> standardWest = TakeClock(text, 24);
    if (!standardWest) return std::nullopt;
    FooterRule rule{static_cast<int32_t>(-*standardWest), std::nullopt};
    if (text.empty()) return rule;

    if (!TakeName(text)) return std::nullopt;
    int64_t daylightWest = *standardWest - 3600;
    if (!text.empty() && text[0] != ',') {
        const std::optional<int64_t> given = TakeClock(text, 24);
        if (!given) return std::nullopt;
        daylightWest = *given;
    }
    if (text.empty() || text[0] != ',') return std::nullopt;
    text.remove_prefix(1);
    if (!TakeChange(text) || text.empty() || text[0] != ',') return std::nullopt;
    text.remove_prefix(1);
    if (!TakeChange(text) || !text.empty()) return std::nullopt;
    rule.daylightOffset = static_cast<int32_t>(-daylightWest);
    return rule;
}
