// The pointer: a left click closes, the wheel steps the grey and stores
// it, motion shows the pointer until the hide timer runs out.

#include <climits>
#include <string>
#include <vector>

#include "ClockWindowTest.h"
#include "toolkit/Label.h"

namespace {

constexpr TPoint kBareWindow{0, 0};  // above the top row, which starts at 8

// One pixel right of and below the label's top-left corner, so the point lies inside any label at
// least two pixels wide and high.
TPoint InsideOf(const TLabel& label) {
    return {label.Left() + 1, label.Top() + 1};
}

class Wheel : public ClockWindowTest {
  protected:
    // The window shown with this level stored (none: no settings file).
    void StartWith(std::optional<std::int32_t> stored) {
        // With nullopt no file is written, and SettingsFile has already removed any earlier one,
        // so the window starts from its default level, which these tests expect to be 64.
        if (stored) settings.Write("[Defaults]\nBrightness=" + std::to_string(*stored) + "\n");
        Show();
    }
    // Notches go to the bare window because over a text the wheel changes nothing.
    void Notch(ScrollDirection direction) { form->WheelTurned(direction, kBareWindow, 0); }
    // Checks all three places a level lands: the form's colour, the native background and the
    // settings file.
    void ExpectLevel(std::int32_t level) {
        EXPECT_EQ(form->Color(), BrightnessToColor(level));
        EXPECT_EQ(Native().background, BrightnessToColor(level));
        EXPECT_EQ(settings.StoredBrightness(), level);
    }
};

TEST_F(Wheel, NotchesUpFrom64StepBy8AndStopAt255) {
    StartWith(std::nullopt);
    std::vector<std::int32_t> expected;
    // 72, 80, … 248 is 23 notches. 248 + 8 = 256 clamps to 255, and one more notch stays at 255.
    for (std::int32_t level = 72; level <= 248; level += 8) expected.push_back(level);
    expected.push_back(255);
    expected.push_back(255);
    for (std::int32_t level : expected) {
        SCOPED_TRACE(level);
        Notch(ScrollDirection::Up);
        ExpectLevel(level);
    }
}

TEST_F(Wheel, NotchesDownFrom255StepBy8AndStopAt8) {
    StartWith(255);
    std::vector<std::int32_t> expected;
    // 247 down to 15 in steps of 8. Then 15 - 8 = 7 clamps to 8, and a further notch stays at 8.
    for (std::int32_t level = 247; level >= 15; level -= 8) expected.push_back(level);
    expected.push_back(8);
    expected.push_back(8);
    for (std::int32_t level : expected) {
        SCOPED_TRACE(level);
        Notch(ScrollDirection::Down);
        ExpectLevel(level);
    }
}

TEST_F(Wheel, ANotchAtALimitRewritesTheFileButLeavesTheColour) {
    StartWith(255);
    Notch(ScrollDirection::Up);
    // A hand edit while the clock runs is replaced by the next notch.
    settings.Write("[Defaults]\nBrightness=255\n; edited by hand\n");
    // Taken here so that only the SetBackground calls of the notch at the limit are counted.
    int colourChanges = Native().backgroundChanges;
    Notch(ScrollDirection::Up);
    ExpectLevel(255);
    // The hand-written line is gone, so the notch rewrote the file even though the level stayed
    // the same.
    EXPECT_EQ(settings.Text().find("edited"), std::string::npos);
    EXPECT_EQ(Native().backgroundChanges, colourChanges);
}

TEST_F(Wheel, TheFirstNotchBringsAStoredLevelIntoRange) {
    struct Row {
        std::int32_t stored;
        ScrollDirection direction;
        std::int32_t level;
    };
    // The step comes before the clamp: 1000 down gives 992 and then 255, 256 down gives 248, 7 up
    // gives 15, and -50 up gives -42 and then 8.
    const Row rows[] = {
        {1000, ScrollDirection::Up, 255},
        {1000, ScrollDirection::Down, 255},
        {300, ScrollDirection::Up, 255},
        {300, ScrollDirection::Down, 255},
        {-50, ScrollDirection::Up, 8},
        {-50, ScrollDirection::Down, 8},
        {0, ScrollDirection::Up, 8},
        {0, ScrollDirection::Down, 8},
        {-1, ScrollDirection::Up, 8},
        {256, ScrollDirection::Up, 255},
        {256, ScrollDirection::Down, 248},
        {7, ScrollDirection::Up, 15},
        // Within a step of the 32-bit limits: clamped, never wrapped.
        {INT_MAX, ScrollDirection::Up, 255},
        {INT_MAX - 3, ScrollDirection::Up, 255},
        {INT_MAX, ScrollDirection::Down, 255},
        {INT_MIN, ScrollDirection::Down, 8},
        {INT_MIN + 3, ScrollDirection::Down, 8},
        {INT_MIN, ScrollDirection::Up, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.stored << (row.direction == ScrollDirection::Up ? " up" : " down"));
        StartWith(row.stored);
        // Until the first notch the window shows the stored value exactly as read, even out of
        // range.
        EXPECT_EQ(form->Color(), BrightnessToColor(row.stored));
        Notch(row.direction);
        ExpectLevel(row.level);
        form->Destroy();
        form.reset();
    }
}

TEST_F(Wheel, ADeltaOfZeroDoesNotStepButStillClampsWritesAndColours) {
    struct Row {
        std::optional<std::int32_t> stored;
        std::int32_t level;
    };
    // No file gives the default 64; 100 is already in range and comes back unchanged.
    const Row rows[] = {{std::nullopt, 64}, {1000, 255}, {-50, 8}, {100, 100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored.value_or(64));
        StartWith(row.stored);
        bool handled = false;
        form->FormMouseWheel(form.get(), 0, 0, kBareWindow, handled);
        ExpectLevel(row.level);
        // The handler leaves handled false even though it clamped, wrote and coloured.
        EXPECT_FALSE(handled);
        form->Destroy();
        form.reset();
    }
}

TEST_F(Wheel, OnlyTheSignOfTheDeltaCounts) {
    StartWith(100);
    bool handled = false;
    // A delta of 1 counts as a whole notch up: 100 becomes 108. Then -360 counts as one notch
    // down, not three: 108 becomes 100.
    form->FormMouseWheel(form.get(), 0, 1, kBareWindow, handled);
    ExpectLevel(108);
    form->FormMouseWheel(form.get(), 0, -3 * 120, kBareWindow, handled);
    ExpectLevel(100);
}

TEST_F(Wheel, OverATextOrSidewaysNothingChanges) {
    StartWith(std::nullopt);
    for (TLabel* label : form->Labels())
        form->WheelTurned(ScrollDirection::Up, InsideOf(*label), 0);
    form->WheelTurned(ScrollDirection::Left, kBareWindow, 0);
    form->WheelTurned(ScrollDirection::Right, kBareWindow, 0);
    EXPECT_EQ(form->Color(), BrightnessToColor(64));
    // Nothing was written, so no settings file was created.
    EXPECT_FALSE(settings.Exists());
}

class PointerMotion : public ClockWindowTest {
  protected:
    void SetUp() override { Show(); }
    void MoveTo(TPoint point) { form->PointerMoved(point, 0); }
};

TEST_F(PointerMotion, OverTheBareWindowShowsThePointerAndStartsTheHideTimerOnce) {
    // Right after Show the pointer is hidden.
    EXPECT_EQ(Native().cursor, crNone);
    MoveTo(kBareWindow);
    EXPECT_EQ(form->Cursor(), crDefault);
    EXPECT_EQ(Native().cursor, crDefault);
    ASSERT_TRUE(form->TimerMouseMove->Running());
    // TimerWithInterval also fails the test unless exactly one 8000 ms timer is running.
    TimerId timer = widgets.TimerWithInterval(8000);
    int started = widgets.timersStarted;

    // Later motion neither restarts nor prolongs the timer.
    MoveTo({5, 3});
    MoveTo(kBareWindow);
    EXPECT_EQ(widgets.timersStarted, started);
    EXPECT_EQ(widgets.TimerWithInterval(8000), timer);

    // It runs out once: the pointer is hidden and the timer stopped.
    widgets.Fire(timer);
    EXPECT_EQ(form->Cursor(), crNone);
    EXPECT_EQ(Native().cursor, crNone);
    // The timer is both disabled and no longer running in the fake, so it cannot fire a second
    // time.
    EXPECT_FALSE(form->TimerMouseMove->Enabled());
    EXPECT_FALSE(form->TimerMouseMove->Running());

    // The next motion shows it again with a fresh timer.
    MoveTo(kBareWindow);
    EXPECT_EQ(Native().cursor, crDefault);
    // Exactly one new start: the expired timer was not left to be reused.
    EXPECT_EQ(widgets.timersStarted, started + 1);
}

TEST_F(PointerMotion, OverATextShowsThePointerWithoutStartingTheTimer) {
    for (TLabel* label : form->Labels()) {
        SCOPED_TRACE(label->Name());
        MoveTo(InsideOf(*label));
        EXPECT_EQ(Native().cursor, crDefault);
        // The native pointer shows, yet the form's own Cursor stays crNone.
        EXPECT_EQ(form->Cursor(), crNone);
        EXPECT_FALSE(form->TimerMouseMove->Running());
    }
}

TEST_F(PointerMotion, TheTimerRunningOutHidesThePointerOverATextToo) {
    MoveTo(kBareWindow);
    MoveTo(InsideOf(*form->LabelHHMM));
    widgets.Fire(widgets.TimerWithInterval(8000));
    // The timer started over the bare window still hides the pointer after it has moved onto a
    // text.
    EXPECT_EQ(Native().cursor, crNone);
}

// Clicks close the main window, so the window here is the application's.
class Click : public ::testing::Test {
  protected:
    // The form is made through CreateForm, so ClockForm is the main form and a click can end the
    // application.
    Click() {
        application.Initialize();
        application.CreateForm(ClockForm);
        application.MainForm()->Show();
    }
    // ClockForm is global. Clearing it keeps later tests from reaching this fixture's form.
    ~Click() override { ClockForm = nullptr; }

    void ClickAt(TPoint press, TPoint release, MouseButton button = MouseButton::Left) {
        ClockForm->PointerPressed(button, press, 0);
        ClockForm->PointerReleased(button, release, 0);
    }

    // Declared before application, so the widget set is installed before any window is made and
    // outlives them all.
    FakeWidgetSet widgets;
    SettingsFile settings;
    TApplication application;
};

TEST_F(Click, ALeftClickOnTheBareWindowEndsTheProgram) {
    ClickAt(kBareWindow, kBareWindow);
    EXPECT_TRUE(application.Terminated());
}

TEST_F(Click, ALeftClickOnEachTextEndsTheProgram) {
    for (TLabel* label : ClockForm->Labels()) {
        SCOPED_TRACE(label->Name());
        application.Initialize();  // clears the terminated flag
        ClickAt(InsideOf(*label), InsideOf(*label));
        EXPECT_TRUE(application.Terminated());
    }
}

TEST_F(Click, OtherButtonsAndAPressReleasedOffTheTextDoNothing) {
    ClickAt(kBareWindow, kBareWindow, MouseButton::Middle);
    ClickAt(kBareWindow, kBareWindow, MouseButton::Right);
    // Pressed on a text but released on the bare window, so it is not a click.
    ClickAt(InsideOf(*ClockForm->LabelDay), kBareWindow);
    EXPECT_FALSE(application.Terminated());
}

}  // namespace
