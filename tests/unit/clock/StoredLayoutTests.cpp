// The window as its stored layout makes it, before anything is shown.

#include <string>
#include <vector>

#include "ClockWindowTest.h"
#include "toolkit/Label.h"

namespace {

using StoredLayout = ClockWindowTest;

// The window size must come from this monitor size, not from the stored 453 x 240.
TEST_F(StoredLayout, GivesTheWindowItsStoredPropertiesAndTheFirstMonitorsSize) {
    widgets.firstMonitor = {1366, 768};
    TClockForm& window = Create();

    EXPECT_EQ(window.Name(), "ClockForm");
    EXPECT_EQ(window.Caption(), "ClockForm");
    EXPECT_EQ(window.BorderStyle(), bsNone);
    EXPECT_EQ(window.WindowState(), wsFullScreen);
    EXPECT_EQ(window.Cursor(), crNone);
    // These come from the stored layout; the full-screen size does not move them.
    EXPECT_EQ(window.Left(), 353);
    EXPECT_EQ(window.Top(), 174);
    // The stored 453 x 240 gives way to the monitor before FormCreate.
    EXPECT_EQ(window.ClientWidth(), 1366);
    EXPECT_EQ(window.ClientHeight(), 768);
    EXPECT_EQ(Native().style.title, "ClockForm");
    EXPECT_TRUE(Native().style.borderless);
    EXPECT_TRUE(Native().style.fullScreen);
    EXPECT_EQ(Native().cursor, crNone);

    // Each handler is only checked for being assigned, not for what it does.
    EXPECT_TRUE(window.OnClick);
    EXPECT_TRUE(window.OnCreate);
    EXPECT_TRUE(window.OnDestroy);
    EXPECT_TRUE(window.OnMouseMove);
    EXPECT_TRUE(window.OnMouseWheel);
    EXPECT_TRUE(window.OnShow);
}

// Component order is the order in which the stored layout streams them.
TEST_F(StoredLayout, MakesTheComponentsInStreamOrderIntoTheirFields) {
    TClockForm& window = Create();

    std::vector<std::string> names;
    for (const auto& component : window.Components()) names.push_back(component->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"LabelHHMM", "LabelDate", "LabelSS", "LabelDay",
                                               "TimerClock", "TimerMouseMove"}));
    // Labels() holds just the four labels in the same stream order; the two timers are left out.
    EXPECT_EQ(window.Labels(), (std::vector<TLabel*>{window.LabelHHMM, window.LabelDate,
                                                     window.LabelSS, window.LabelDay}));
    ASSERT_NE(window.TimerClock, nullptr);
    ASSERT_NE(window.TimerMouseMove, nullptr);
    EXPECT_EQ(window.TimerClock->Name(), "TimerClock");
    EXPECT_EQ(window.TimerMouseMove->Name(), "TimerMouseMove");
}

TEST_F(StoredLayout, GivesEachLabelItsStoredValues) {
    TClockForm& window = Create();
    struct Row {
        TLabel* label;
        const char* name;
        TRect bounds;
        const char* caption;
        std::int32_t fontHeight;
    };
    // Bounds are left, top, left plus width, top plus height, so LabelHHMM is 205 wide and 83 tall
    // at (32, 8).
    const Row rows[] = {
        {window.LabelHHMM, "LabelHHMM", {32, 8, 32 + 205, 8 + 83}, "23:59", 70},
        {window.LabelDate, "LabelDate", {56, 160, 56 + 338, 160 + 61}, "25-Dec-2013", 52},
        {window.LabelSS, "LabelSS", {264, 24, 264 + 67, 24 + 61}, "88", 52},
        {window.LabelDay, "LabelDay", {139, 108, 139 + 302, 108 + 61}, "Wednesday", 52},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.label, nullptr);
        EXPECT_EQ(row.label->Name(), row.name);
        // Not measured yet: the window has not been shown.
        EXPECT_EQ(row.label->BoundsRect(), row.bounds);
        EXPECT_EQ(row.label->Caption(), row.caption);
        EXPECT_EQ(row.label->Font().Height(), row.fontHeight);
        EXPECT_EQ(row.label->Font().Color(), clDefault);
        EXPECT_EQ(row.label->Cursor(), crDefault);
        EXPECT_TRUE(row.label->OnClick);
        EXPECT_FALSE(row.label->OnMouseMove);
    }
    // At 96 pixels per inch the stored heights make these sizes.
    EXPECT_EQ(window.LabelHHMM->Font().Size(), -53);
    EXPECT_EQ(window.LabelDay->Font().Size(), -39);
}

// TimerMouseMove keeps its interval while disabled, ready for when it is started.
TEST_F(StoredLayout, StartsTheClockTimerOnlyAndLeavesTheHideTimerStopped) {
    TClockForm& window = Create();

    EXPECT_TRUE(window.TimerClock->Enabled());
    EXPECT_EQ(window.TimerClock->Interval(), 100u);
    EXPECT_TRUE(window.TimerClock->Running());
    EXPECT_FALSE(window.TimerMouseMove->Enabled());
    EXPECT_EQ(window.TimerMouseMove->Interval(), 8000u);
    EXPECT_FALSE(window.TimerMouseMove->Running());
    // Only one native timer is registered, and its interval identifies it as the clock's.
    EXPECT_EQ(widgets.timers.size(), 1u);
    EXPECT_NE(widgets.TimerWithInterval(100), 0u);
}

}  // namespace
