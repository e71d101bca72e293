// TimerClockTimer: one reading per tick; the time texts rewritten on a new
// second, the date and weekday rewritten and centred on a new hour.
//
// The tests never load the system's zone, so local time is universal time
// here; the instants are given in seconds since 1970 with their reading.

#include <algorithm>
#include <map>
#include <string>

#include "ClockWindowTest.h"
#include "toolkit/Label.h"

namespace {

constexpr std::int64_t kWednesday0905 = 1387962307;  // 2013-12-25 09:05:07 UTC

struct Instant {
    std::int64_t seconds;
    std::int32_t microseconds;
};

class ClockTick : public ClockWindowTest {
  protected:
    // The window shown and its first tick run at that instant; what the
    // test looks at afterwards starts from nothing.
    void StartAt(Instant instant) {
        clock.Set(instant.seconds, instant.microseconds);
        Show();
        Tick();
        Native().invalidated.clear();
        measurer.calls = 0;
        clock.reads = 0;
    }

    void TickAt(Instant instant) {
        clock.Set(instant.seconds, instant.microseconds);
        Tick();
    }

    // Widths of the texts named, the fake's widths for any other.
    void SetTextWidths(std::map<std::string, std::int32_t> widths) {
        measurer.textWidth = [widths](std::int32_t em, std::string_view text) {
            auto found = widths.find(std::string(text));
            return found != widths.end() ? found->second : FakeMeasurer::ExpectedWidth(em, text);
        };
    }

    long RepaintsOf(const TLabel& label) const {
        return std::count(Native().invalidated.begin(), Native().invalidated.end(),
                          label.BoundsRect());
    }
};

TEST_F(ClockTick, TheFirstTickWritesAllFourTextsAndCentresTheBottomRows) {
    SetTextWidths({{"2013-Dec-25", 500}, {"Wednesday", 459}});
    StartAt({kWednesday0905, 250000});
    EXPECT_EQ(form->LabelHHMM->Caption(), "09:05");
    EXPECT_EQ(form->LabelSS->Caption(), " 07");
    EXPECT_EQ(form->LabelDate->Caption(), "2013-Dec-25");
    EXPECT_EQ(form->LabelDay->Caption(), "Wednesday");
    EXPECT_EQ(form->LabelDate->Left(), 709);
    EXPECT_EQ(form->LabelDay->Left(), 730);
    EXPECT_EQ(form->LabelHHMM->Top(), 8);
}

TEST_F(ClockTick, RewritesTheTimeOnANewSecondAndTheDateOnANewHour) {
    struct Row {
        const char* what;
        Instant from, to;
        const char *hhmm, *ss, *date, *day;
        bool timeRewritten;
    };
    const std::int64_t t = kWednesday0905;
    const Row rows[] = {
        {"same second, later millisecond",
         {t, 250000},
         {t, 950000},
         "09:05",
         " 07",
         "2013-Dec-25",
         "Wednesday",
         false},
        // The texts catch up only at the first tick of a different second.
        {"clock stepped by a whole hour",
         {t, 250000},
         {t + 3600, 250000},
         "09:05",
         " 07",
         "2013-Dec-25",
         "Wednesday",
         false},
        {"clock stepped by a whole day",
         {t, 250000},
         {t + 86400, 0},
         "09:05",
         " 07",
         "2013-Dec-25",
         "Wednesday",
         false},
        {"next second", {t, 250000}, {t + 1, 0}, "09:05", " 08", "2013-Dec-25", "Wednesday", true},
        {"back across a second boundary",
         {t, 100000},
         {t - 1, 600000},
         "09:05",
         " 06",
         "2013-Dec-25",
         "Wednesday",
         true},
        {"next minute", {t, 0}, {t + 53, 0}, "09:06", " 00", "2013-Dec-25", "Wednesday", true},
        // A new date in the same hour waits for the next new hour.
        {"a day and a second later",
         {t, 0},
         {t + 86401, 0},
         "09:05",
         " 08",
         "2013-Dec-25",
         "Wednesday",
         true},
        {"midnight",
         {t + 53692, 999999},
         {t + 53693, 0},
         "00:00",
         " 00",
         "2013-Dec-26",
         "Thursday",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StartAt(row.from);
        TRect date = form->LabelDate->BoundsRect();
        TRect day = form->LabelDay->BoundsRect();
        TickAt(row.to);

        EXPECT_EQ(form->LabelHHMM->Caption(), row.hhmm);
        EXPECT_EQ(form->LabelSS->Caption(), row.ss);
        EXPECT_EQ(form->LabelDate->Caption(), row.date);
        EXPECT_EQ(form->LabelDay->Caption(), row.day);
        EXPECT_EQ(clock.reads, 1);
        if (row.timeRewritten) {
            // Both time labels are asked to repaint, the hours and minutes
            // even when their text stayed.
            EXPECT_GE(RepaintsOf(*form->LabelHHMM), 1);
            EXPECT_GE(RepaintsOf(*form->LabelSS), 1);
        } else {
            EXPECT_TRUE(Native().invalidated.empty());
            EXPECT_EQ(measurer.calls, 0);
        }
        if (std::string(row.date) == "2013-Dec-25") {
            EXPECT_EQ(form->LabelDate->BoundsRect(), date);
            EXPECT_EQ(form->LabelDay->BoundsRect(), day);
        }
        form->Destroy();
        form.reset();
    }
}

TEST_F(ClockTick, RepaintsTheHoursAndMinutesOnceWhenOnlyTheSecondChanged) {
    StartAt({kWednesday0905, 0});
    TickAt({kWednesday0905 + 1, 0});
    EXPECT_EQ(RepaintsOf(*form->LabelHHMM), 1);
}

TEST_F(ClockTick, CentresTheDateAndWeekdayTruncatingTowardZero) {
    struct Row {
        std::int32_t clientWidth;
        std::int32_t dateWidth, dayWidth;  // of the labels, one more than the text
        std::int32_t dateLeft, dayLeft;
    };
    const Row rows[] = {
        {1920, 501, 460, 709, 730},
        {453, 460, 501, -3, -24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clientWidth);
        widgets.firstMonitor = {row.clientWidth, 1080};
        SetTextWidths({{"2013-Dec-25", row.dateWidth - 1}, {"Wednesday", row.dayWidth - 1}});
        StartAt({kWednesday0905, 0});
        EXPECT_EQ(form->LabelDate->Width(), row.dateWidth);
        EXPECT_EQ(form->LabelDate->Left(), row.dateLeft);
        EXPECT_EQ(form->LabelDay->Left(), row.dayLeft);
        form->Destroy();
        form.reset();
    }
}

TEST_F(ClockTick, ANewHourCentresForTheWindowsWidthOfThatMoment) {
    SetTextWidths({{"2013-Dec-25", 500}, {"Wednesday", 459}});
    StartAt({kWednesday0905, 0});
    form->ClientResized({1280, 1024});
    TickAt({kWednesday0905 + 53, 0});  // 09:06:00: same hour, nothing moves
    EXPECT_EQ(form->LabelDate->Left(), 709);
    TickAt({kWednesday0905 + 3294, 0});  // 10:00:01
    EXPECT_EQ(form->LabelDate->Left(), 389);
    EXPECT_EQ(form->LabelDay->Left(), 410);
}

TEST_F(ClockTick, InUtcModeTheSecondsAreFollowedByUtc) {
    settings.Write("[Defaults]\nUTC=1\n");
    StartAt({kWednesday0905, 0});
    EXPECT_EQ(form->LabelHHMM->Caption(), "09:05");
    EXPECT_EQ(form->LabelSS->Caption(), " 07 utc");
    TickAt({kWednesday0905, 900000});
    EXPECT_EQ(clock.reads, 1);
    EXPECT_TRUE(Native().invalidated.empty());
    TickAt({kWednesday0905 + 1, 0});
    EXPECT_EQ(form->LabelSS->Caption(), " 08 utc");
    EXPECT_EQ(clock.reads, 2);
    EXPECT_GE(RepaintsOf(*form->LabelSS), 1);
}

}  // namespace
