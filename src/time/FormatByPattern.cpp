/*
 * Turns a pattern into text by walking it in runs of one repeated letter, case ignored, and
 * appending the field each run names, with numbers padded to the run's length. The date comes from
 * the whole part of the value and the time of day from SplitTime. A flag remembers whether the
 * last token was an hour, so that a following "m" means minutes.
 */
#include "time/FormatByPattern.h"

#include <cmath>
#include <cstdio>

#include "time/CivilDate.h"
#include "time/FloorDivision.h"
#include "time/FormatSettings.h"
#include "time/SplitTime.h"

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The "%0*" form pads with zeros to at least minimumDigits: value 5 with a run of 2 gives "05",
// while 2024 with a run of 1 stays "2024".
void AppendNumber(std::string& text, int64_t value, size_t minimumDigits) {
    char digits[32];
    const int length =
        std::snprintf(digits, sizeof digits, "%0*lld", static_cast<int>(minimumDigits),
                      static_cast<long long>(value));
    text.append(digits, static_cast<size_t>(length));
}

}  // namespace

std::string FormatByPattern(std::string_view pattern, TCalendarTime value) {
    const TFormatSettings& settings = DefaultFormatSettings;
    const int64_t dayNumber = static_cast<int64_t>(std::trunc(value));
    const CivilDate date = CivilFromDays(dayNumber - kUnixEpochCalendarDays);
    const TimeFields time = SplitTime(value);

    std::string text;
    bool afterHour = false;
    size_t position = 0;
    while (position < pattern.size()) {
        const char letter = LowerAscii(pattern[position]);
        size_t run = 1;
        while (position + run < pattern.size() && LowerAscii(pattern[position + run]) == letter) {
            ++run;
        }
        switch (letter) {
            case 'y':
                AppendNumber(text, date.year, run);
                break;
            case 'm':
                // In "hh:mm", afterHour is still true at "mm" because the ":" run leaves it
                // unchanged, so minutes are written.
                if (afterHour) {
                    AppendNumber(text, time.minute, run);
                } else if (run >= 3) {
                    text += settings.ShortMonthNames[date.month - 1];
                } else {
                    AppendNumber(text, date.month, run);
                }
                break;
            case 'd':
                if (run >= 3) {
                    // Day 1, 1899-12-31, was a Sunday.
                    text += settings.LongDayNames[FloorMod(dayNumber - 1, 7)];
                } else {
                    AppendNumber(text, date.day, run);
                }
                break;
            case 'h':
                AppendNumber(text, time.hour, run);
                break;
            case 's':
                AppendNumber(text, time.second, run);
                break;
            case ':':
                text.append(run, settings.TimeSeparator);
                break;
            default:
                // The whole run is copied, so "--" stays "--".
                text.append(pattern.substr(position, run));
                break;
        }
        // The separator between hours and minutes does not end the hour's
        // claim on a following "m".
        if (letter != ':') afterHour = letter == 'h';
        position += run;
    }
    return text;
}
