/*
 * Checks TTimer against the fake widget set. A native timer must run exactly while the timer is
 * enabled, has a nonzero interval and has a handler. Setting values already in force must leave
 * the native timer alone, and real changes must stop or restart it. widgets.timers holds the
 * running native timers, and widgets.log records every start and stop with its interval.
 */
#include "ToolkitTest.h"
#include "runtime/Exceptions.h"

namespace {

class Timer : public ToolkitTest {
  protected:
    // The handler is bound while the timer is enabled with its 1000 default, so every test begins
    // with one native timer already started.
    Timer() {
        timer.SetOnTimer([this](TObject* sender) {
            EXPECT_EQ(sender, &timer);
            ++expiries;
        });
    }
    TTimer timer{nullptr};
    int expiries = 0;
};

TEST_F(Timer, RunsExactlyWhileEnabledWithAnIntervalAndAHandler) {
    const struct {
        bool enabled;
        std::uint32_t interval;
        bool bound;
        bool runs;
    } rows[] = {
        {true, 100, true, true},   {false, 100, true, false}, {true, 0, true, false},
        {true, 100, false, false}, {true, 1, true, true},
    };
    // The fixture's timer is stopped so that widgets.timers counts only the row's subject.
    timer.SetEnabled(false);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.enabled << " " << row.interval << " " << row.bound);
        // The subject is destroyed at the end of each pass, which must stop its native timer so
        // the next row starts from none.
        TTimer subject(nullptr);
        subject.SetEnabled(row.enabled);
        subject.SetInterval(row.interval);
        if (row.bound) subject.SetOnTimer([](TObject*) {});
        EXPECT_EQ(subject.Running(), row.runs);
        EXPECT_EQ(widgets.timers.size(), row.runs ? 1u : 0u);
    }
    EXPECT_TRUE(widgets.timers.empty()) << "a destroyed timer stops";
}

TEST_F(Timer, DefaultsAreEnabledAndOneSecond) {
    TTimer fresh(nullptr);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_EQ(fresh.Interval(), 1000u);
    EXPECT_FALSE(fresh.Running()) << "no handler yet";
}

// Setting the same enabled state and interval again starts nothing new.
TEST_F(Timer, EnablingARunningTimerNeitherRestartsNorProlongsIt) {
    ASSERT_TRUE(timer.Running());
    timer.SetEnabled(true);
    timer.SetInterval(1000);
    EXPECT_EQ(widgets.timersStarted, 1);
    EXPECT_EQ(widgets.log, std::vector<std::string>{"timer started 1000"});
}

// The log reads as follows: the fixture's start, then the stop when disabled, the start when
// enabled again, and finally a stop and a start with 8000 when the interval changes.
TEST_F(Timer, RealChangesStopOrRestartWithAFullInterval) {
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    timer.SetEnabled(true);
    timer.SetInterval(8000);
    EXPECT_EQ(widgets.log, (std::vector<std::string>{"timer started 1000", "timer stopped 1000",
                                                     "timer started 1000", "timer stopped 1000",
                                                     "timer started 8000"}));
}

TEST_F(Timer, ExpiriesRunTheHandler) {
    widgets.Fire(widgets.TimerWithInterval(1000));
    widgets.Fire(widgets.TimerWithInterval(1000));
    EXPECT_EQ(expiries, 2);
}

TEST_F(Timer, AHandlerMayStopItsOwnTimer) {
    // The handler disables its own timer while it is being fired.
    timer.SetOnTimer([this](TObject*) { timer.SetEnabled(false); });
    widgets.Fire(widgets.TimerWithInterval(1000));
    EXPECT_FALSE(timer.Running());
    EXPECT_TRUE(widgets.timers.empty());
}

// A refused native timer throws EOutOfResources but keeps Enabled true. A second SetEnabled(true)
// is then a no-op because the value is unchanged, so it makes no new attempt.
TEST_F(Timer, NoTimerToBeHadLeavesItEnabledButNotRunning) {
    timer.SetEnabled(false);
    widgets.refuseTimers = true;
    try {
        timer.SetEnabled(true);
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources& error) {
        EXPECT_STREQ(error.what(), "No timers available");
    }
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.Running());
    EXPECT_NO_THROW(timer.SetEnabled(true)) << "the value is already in force";
}

TEST_F(Timer, NothingRunsWhileLoading) {
    TTimer loading(nullptr);
    // Between BeginLoading and Loaded, changes do not start the timer; Loaded starts it with the
    // handler and interval set meanwhile.
    loading.BeginLoading();
    loading.SetOnTimer([](TObject*) {});
    loading.SetInterval(100);
    EXPECT_FALSE(loading.Running());
    loading.Loaded();
    EXPECT_TRUE(loading.Running());
}

}  // namespace
