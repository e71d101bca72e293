#include "time/PosixTzRule.h"

#include <limits>

#include "time/CivilDate.h"
#include "time/FloorDivision.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kDefaultChangeTime = 2 * kSecondsPerHour;
// Dates and weekdays repeat every 400 years, and so does every rule.
constexpr int64_t kSecondsPerCalendarCycle = 146097 * kSecondsPerDay;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads the parts of a rule from left to right; every Read gives nullopt
// (or false) when the text does not hold that part at the current place.
class TzStringReader {
  public:
    explicit TzStringReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    bool NextIs(char c) const { return position_ < text_.size() && text_[position_] == c; }
    bool NextIsDigitOrSign() const {
        return position_ < text_.size() &&
               (IsDigit(text_[position_]) || NextIs('+') || NextIs('-'));
    }

    bool Skip(char c) {
        if (!NextIs(c)) return false;
        ++position_;
        return true;
    }

    // A zone abbreviation: three or more letters, or "<...>" holding three
    // or more letters, digits and signs.
    bool ReadName() {
        size_t length = 0;
        if (Skip('<')) {
            while (position_ + length < text_.size() &&
                   IsQuotedNameChar(text_[position_ + length])) {
                ++length;
            }
            position_ += length;
            return length >= 3 && Skip('>');
        }
        while (position_ + length < text_.size() && IsAsciiLetter(text_[position_ + length])) {
            ++length;
        }
        position_ += length;
        return length >= 3;
    }

    // [+|-]hh[:mm[:ss]] in seconds, the hours at most maxHours.
    std::optional<int32_t> ReadDuration(int32_t maxHours) {
        const bool negative = Skip('-');
        if (!negative) Skip('+');
        const std::optional<int32_t> hours = ReadNumber(3, maxHours);
        if (!hours) return std::nullopt;
        int32_t seconds = *hours * kSecondsPerHour;
        for (int32_t unit : {60, 1}) {
            if (!Skip(':')) break;
            const std::optional<int32_t> part = ReadNumber(2, 59);
            if (!part) return std::nullopt;
            seconds += *part * unit;
        }
        return negative ? -seconds : seconds;
    }

    // "Jn", "n" or "Mm.w.d", then an optional "/time".
    std::optional<PosixTzRule::Change> ReadChange() {
        using DayForm = PosixTzRule::Change::DayForm;
        PosixTzRule::Change change{};
        if (Skip('M')) {
            const std::optional<int32_t> month = ReadNumber(2, 12);
            const std::optional<int32_t> week =
                month && Skip('.') ? ReadNumber(1, 5) : std::nullopt;
            const std::optional<int32_t> weekday =
                week && Skip('.') ? ReadNumber(1, 6) : std::nullopt;
            if (!weekday || *month < 1 || *week < 1) return std::nullopt;
            change.form = DayForm::kMonthWeekDay;
            change.month = static_cast<uint8_t>(*month);
            change.week = static_cast<uint8_t>(*week);
            change.weekday = static_cast<uint8_t>(*weekday);
        } else {
            const bool julian = Skip('J');
            const std::optional<int32_t> day = ReadNumber(3, 365);
            if (!day || (julian && *day < 1)) return std::nullopt;
            change.form = julian ? DayForm::kJulianWithoutLeapDay : DayForm::kZeroBasedDay;
            change.day = static_cast<uint16_t>(*day);
        }
        change.localTime = kDefaultChangeTime;
        if (Skip('/')) {
            const std::optional<int32_t> time = ReadDuration(167);
            if (!time) return std::nullopt;
            change.localTime = *time;
        }
        return change;
    }

  private:
    static bool IsQuotedNameChar(char c) {
        return IsAsciiLetter(c) || IsDigit(c) || c == '+' || c == '-';
    }

    // One to maxDigits decimal digits giving at most maxValue.
    std::optional<int32_t> ReadNumber(size_t maxDigits, int32_t maxValue) {
        int32_t value = 0;
        size_t digits = 0;
        while (digits < maxDigits && position_ < text_.size() && IsDigit(text_[position_])) {
            value = value * 10 + (text_[position_] - '0');
            ++position_;
            ++digits;
        }
        if (digits == 0 || value > maxValue) return std::nullopt;
        return value;
    }

    std::string_view text_;
    size_t position_ = 0;
};

int64_t ChangeDay(const PosixTzRule::Change& change, int64_t year) {
    using DayForm = PosixTzRule::Change::DayForm;
    switch (change.form) {
        case DayForm::kJulianWithoutLeapDay: {
            const bool afterLeapDay = IsLeapYear(year) && change.day >= 60;
            return DaysFromCivil(year, 1, 1) + change.day - 1 + (afterLeapDay ? 1 : 0);
        }
        case DayForm::kZeroBasedDay:
            return DaysFromCivil(year, 1, 1) + change.day;
        case DayForm::kMonthWeekDay: {
            const int64_t firstOfMonth = DaysFromCivil(year, change.month, 1);
            const int32_t daysToWeekday = (change.weekday - WeekdayFromDays(firstOfMonth) + 7) % 7;
            int64_t day = firstOfMonth + daysToWeekday + (change.week - 1) * 7;
            // Week 5 means the last such weekday, which may be in week 4.
            if (day >= firstOfMonth + DaysInMonth(year, change.month)) day -= 7;
            return day;
        }
    }
    return 0;
}

// The time of a change is the local time just before it.
int64_t ChangeInstant(const PosixTzRule::Change& change, int64_t year, int32_t offsetBefore) {
    return ChangeDay(change, year) * kSecondsPerDay + change.localTime - offsetBefore;
}

}  // namespace

std::optional<PosixTzRule> PosixTzRule::Parse(std::string_view text) {
    TzStringReader reader(text);
    PosixTzRule rule;
    if (!reader.ReadName()) return std::nullopt;
    // The text counts hours west of Greenwich; offsets here count east.
    const std::optional<int32_t> standardWest = reader.ReadDuration(24);
    if (!standardWest) return std::nullopt;
    rule.standardOffset_ = -*standardWest;
    if (reader.AtEnd()) return rule;

    if (!reader.ReadName()) return std::nullopt;
    rule.hasDaylightSaving_ = true;
    rule.daylightOffset_ = rule.standardOffset_ + kSecondsPerHour;
    if (reader.NextIsDigitOrSign()) {
        const std::optional<int32_t> daylightWest = reader.ReadDuration(24);
        if (!daylightWest) return std::nullopt;
        rule.daylightOffset_ = -*daylightWest;
    }
    const std::optional<Change> start = reader.Skip(',') ? reader.ReadChange() : std::nullopt;
    const std::optional<Change> end =
        start && reader.Skip(',') ? reader.ReadChange() : std::nullopt;
    if (!end || !reader.AtEnd()) return std::nullopt;
    rule.daylightStart_ = *start;
    rule.daylightEnd_ = *end;
    return rule;
}

int32_t PosixTzRule::OffsetAt(int64_t utcSeconds) const {
    if (!hasDaylightSaving_) return standardOffset_;
    // Moving the instant into the cycle that starts in 1970 gives the same
    // answer and keeps every sum below far from the 64-bit limits.
    const int64_t instant = FloorMod(utcSeconds, kSecondsPerCalendarCycle);
    const int64_t year = CivilFromDays(FloorDiv(instant, kSecondsPerDay)).year;

    // A change time may lie up to a week outside its own year, so the
    // changes of the years around the instant are all candidates; the
    // latest one not after the instant is in force. Of two changes at the
    // same instant the later in the rule wins: that is how a rule such as
    // "0/0,J365/25" keeps daylight saving time all year.
    int64_t latestChange = std::numeric_limits<int64_t>::min();
    int32_t offset = standardOffset_;
    auto consider = [&](int64_t change, int32_t offsetAfter) {
        if (change <= instant && change >= latestChange) {
            latestChange = change;
            offset = offsetAfter;
        }
    };
    for (int64_t candidateYear = year - 2; candidateYear <= year + 1; ++candidateYear) {
        const int64_t start = ChangeInstant(daylightStart_, candidateYear, standardOffset_);
        const int64_t end = ChangeInstant(daylightEnd_, candidateYear, daylightOffset_);
        if (start <= end) {
            consider(start, daylightOffset_);
            consider(end, standardOffset_);
        } else {
            consider(end, standardOffset_);
            consider(start, daylightOffset_);
        }
    }
    return offset;
}
