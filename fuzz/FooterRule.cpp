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

constexpr double kSecondsPerDay = 86400;

// Where in its year a change can fall, in days from the new year with the
// time of day as a fraction; the range covers both common and leap years.
struct DayRange {
    double first;
    double last;
};

DayRange RangeOfMonthWeekDay(int64_t month, int64_t week) {
    static constexpr int kMonthStarts[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr int kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const double start = kMonthStarts[month - 1];
    const double length = kMonthLengths[month - 1];
    // A leap day moves every later month by one day and lengthens February.
    const double leapDay = month > 2 ? 1 : 0;
    if (week == 5) return {start + length - 7, start + length - 1 + (month == 2 ? 1 : leapDay)};
    return {start + (week - 1) * 7, start + (week - 1) * 7 + 6 + leapDay};
}

// Jn, n or Mm.w.d, then an optional /time.
std::optional<DayRange> TakeChange(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    DayRange range{};
    if (text[0] == 'J') {
        text.remove_prefix(1);
        const auto day = TakeNumber(text, 365, 3);
        if (!day || *day < 1) return std::nullopt;
        range = {*day - 1.0, static_cast<double>(*day)};
    } else if (text[0] == 'M') {
        text.remove_prefix(1);
        const auto month = TakeNumber(text, 12, 2);
        if (!month || *month < 1 || text.empty() || text[0] != '.') return std::nullopt;
        text.remove_prefix(1);
        const auto week = TakeNumber(text, 5, 1);
        if (!week || *week < 1 || text.empty() || text[0] != '.') return std::nullopt;
        text.remove_prefix(1);
        if (!TakeNumber(text, 6, 1)) return std::nullopt;
        range = RangeOfMonthWeekDay(*month, *week);
    } else {
        const auto day = TakeNumber(text, 365, 3);
        if (!day) return std::nullopt;
        range = {static_cast<double>(*day), static_cast<double>(*day)};
    }
    int64_t time = 2 * 3600;
    if (!text.empty() && text[0] == '/') {
        text.remove_prefix(1);
        const std::optional<int64_t> given = TakeClock(text, 167);
        if (!given) return std::nullopt;
        time = *given;
    }
    return DayRange{range.first + time / kSecondsPerDay, range.last + time / kSecondsPerDay};
}

// In universal time: local time less the offset in force before the change.
DayRange Universal(DayRange local, int64_t offsetBefore) {
    return {local.first - offsetBefore / kSecondsPerDay,
            local.last - offsetBefore / kSecondsPerDay};
}

bool Inside(DayRange range) {
    return range.first >= 1 && range.last <= 363;
}

bool Apart(DayRange a, DayRange b) {
    return a.last + 1 <= b.first || b.last + 1 <= a.first;
}

}  // namespace

std::optional<FooterRule> FooterRule::Read(std::string_view text) {
    if (!TakeName(text)) return std::nullopt;
    // POSIX counts offsets west of Greenwich.
    const std::optional<int64_t> standardWest = TakeClock(text, 24);
    if (!standardWest) return std::nullopt;
    FooterRule rule{static_cast<int32_t>(-*standardWest), std::nullopt, true};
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
    const std::optional<DayRange> start = TakeChange(text);
    if (!start || text.empty() || text[0] != ',') return std::nullopt;
    text.remove_prefix(1);
    const std::optional<DayRange> end = TakeChange(text);
    if (!end || !text.empty()) return std::nullopt;
    rule.daylightOffset = static_cast<int32_t>(-daylightWest);
    const DayRange startUniversal = Universal(*start, rule.standardOffset);
    const DayRange endUniversal = Universal(*end, *rule.daylightOffset);
    rule.changesStayInOrder =
        Inside(startUniversal) && Inside(endUniversal) && Apart(startUniversal, endUniversal);
    return rule;
}
