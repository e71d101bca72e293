// The rule in the footer of a zone file, in the POSIX TZ form with the
// extensions of RFC 8536, e.g. "CET-1CEST,M3.5.0,M10.5.0/3". Compact zone
// files keep only a few past transitions and leave every later instant to
// this rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class PosixTzRule {
  public:
    // nullopt when the text is not a complete rule of that form (a zone
    // with daylight saving must give its change days).
    static std::optional<PosixTzRule> Parse(std::string_view text);

    // Seconds east of Greenwich in force at the instant. Computes the
    // changes of the years around the instant; allocates nothing.
    int32_t OffsetAt(int64_t utcSeconds) const;

    // The day and local time of a change to or from daylight saving time.
    struct Change {
        enum class DayForm : uint8_t {
            kJulianWithoutLeapDay,  // "Jn": 1 to 365, 29 February never counted
            kZeroBasedDay,          // "n": 0 to 365, 29 February counted
            kMonthWeekDay,          // "Mm.w.d": weekday d of week w (5 = last) of month m
        };
        DayForm form;
        uint8_t month;
        uint8_t week;
        uint8_t weekday;  // 0 = Sunday
        uint16_t day;
        int32_t localTime;  // seconds from that day's midnight, -167 to 167 hours
    };

  private:
    PosixTzRule() = default;

    int32_t standardOffset_ = 0;
    int32_t daylightOffset_ = 0;
    bool hasDaylightSaving_ = false;
    Change daylightStart_{};
    Change daylightEnd_{};
};
