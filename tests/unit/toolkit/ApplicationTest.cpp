/*
 * Tests TApplication against the fake widget layer that the ToolkitTest fixture keeps in widgets.
 * Initialize reads the screen and the icon, and CreateForm makes the first window the main one.
 * Run shows that window and turns the event loop until it closes. Exceptions pass through
 * CallHandler to an error box, and the box's answer decides whether the program goes on. The death
 * tests run each ending path in a child process and match its stderr, to show that the window is
 * destroyed and its destroy handler runs before the exit.
 */
#include <cstdio>
#include <deque>
#include <functional>
#include <new>
#include <stdexcept>

#include "ToolkitTest.h"
#include "runtime/Exceptions.h"
#include "toolkit/ErrorMessage.h"
#include "toolkit/Resources.h"

namespace {

using testing::ExitedWithCode;

const std::string kInstructions =
    "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";

// Every test window closes on a click and says on stderr when it is
// destroyed, so that the process-ending paths can show their teardown.
class ApplicationTest : public ToolkitTest {
  protected:
    // TTestForm::prepare runs on every window as it is made, so each window in these tests gets
    // the same click, show and destroy handlers unless a test replaces the hook.
    ApplicationTest() {
        TTestForm::prepare = [this](TTestForm& made) {
            // Closing the main window is what ends the loop, so one click is enough to finish Run.
            made.whenClicked = [&made] { made.Close(); };
            made.whenShown = [this] { widgets.log.push_back("FormShow"); };
            made.whenDestroyed = [this] {
                widgets.log.push_back("FormDestroy");
                // Death tests can only see the child's stderr, so this line is what their patterns
                // match to prove that the teardown ran.
                std::fputs("FormDestroy ran\n", stderr);
            };
        };
    }

    // Initialize has to come before CreateForm; the tests that make windows call both in this
    // order.
    void Start() {
        app.Initialize();
        app.CreateForm(form);
    }
    // A press and a release at the same point inside the window make one click.
    void ClickWindow() {
        form->PointerPressed(MouseButton::Left, {500, 500}, 0);
        form->PointerReleased(MouseButton::Left, {500, 500}, 0);
    }
    // Sends a rethrown exception through CallHandler, the same reporting path that an exception
    // from a handler takes.
    static void Raise(std::exception_ptr error) {
        CallHandler([&] { std::rethrow_exception(error); });
    }

    TApplication app;
    TTestForm* form = nullptr;
};

TEST_F(ApplicationTest, InitializeMeasuresTheScreenAndLoadsTheIcon) {
    static const std::uint8_t icon[] = {0, 0, 1, 0, 6, 0};
    // The bytes are registered under MainIcon and must reach the widget layer unchanged.
    RegisterResource("MainIcon", icon);
    widgets.screen = {{1024, 768}, {260, 195}};  // 100.04 by 100.04
    // Terminate before Initialize shows that Initialize clears the terminated state.
    app.Terminate();
    app.Initialize();
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(Screen.PixelsPerInch, 100);
    EXPECT_EQ(widgets.icon, std::vector<std::uint8_t>(std::begin(icon), std::end(icon)));
}

// The resolution that fonts take is the vertical one: pixels divided by the
// height in inches (millimetres / 25.4), halves to even. Every screen here
// is 1920 pixels on 254 mm across, 192 per inch, which no row expects.
TEST_F(ApplicationTest, ResolutionIsTheVerticalOneRoundedHalvesToEven) {
    const struct {
        std::int32_t pixels;
        std::int32_t millimetres;
        std::int32_t pixelsPerInch;
    } rows[] = {
        {1080, 286, 96},   // 95.92
        {768, 203, 96},    // 96.09
        {1080, 0, 91},     // unknown: 300 mm, 91.44
        {768, 0, 65},      // 65.02
        {480, 0, 41},      // 40.64
        {1080, -1, 91},    // as 0 mm
        {480, 64, 190},    // 190.5, to even below
        {800, 64, 318},    // 317.5, to even above
        {1080, 2032, 14},  // 13.5
        // 63.5 exactly, but 1080 / (432 / 25.4) is 63.4999... in double.
        {1080, 432, 63},
        {1080, 1, 27432},
        {1080, 60000, 0},  // an absurd height: no resolution at all
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pixels << " pixels on " << row.millimetres << " mm");
        // The height row varies while the width stays 1920 px on 254 mm. For example, 480 px on 64
        // mm gives 480 / (64 / 25.4) = 190.5, which rounds to even, 190. A height of 0 or below is
        // taken as 300 mm: 1080 / (300 / 25.4) = 91.44, so 91.
        widgets.screen = {{1920, row.pixels}, {254, row.millimetres}};
        app.Initialize();
        EXPECT_EQ(Screen.PixelsPerInch, row.pixelsPerInch);
    }
    // A width of 0 mm next to a known height still gives 96.
    widgets.screen = {{1920, 1080}, {0, 286}};
    app.Initialize();
    EXPECT_EQ(Screen.PixelsPerInch, 96) << "an unknown width does not matter";
}

TEST_F(ApplicationTest, FirstWindowCreatedIsTheMainWindow) {
    TTestForm* seenInCreate = nullptr;
    // This replaces the fixture's hook, so this window logs nothing; seenInCreate reads form from
    // inside the creation.
    TTestForm::prepare = [&](TTestForm& made) { made.whenCreated = [&] { seenInCreate = form; }; };
    Start();
    EXPECT_EQ(seenInCreate, form) << "the reference is set before the creation runs";
    EXPECT_EQ(app.MainForm(), form);
    TTestForm* second = nullptr;
    // A second window leaves MainForm on the first.
    app.CreateForm(second);
    EXPECT_EQ(app.MainForm(), form);
}

TEST_F(ApplicationTest, FailedCreationResetsTheReference) {
    // With this flag, making a TNoLayoutForm throws EResNotFound.
    RequireDerivedFormResource = true;
    TNoLayoutForm* missing = nullptr;
    app.Initialize();
    EXPECT_THROW(app.CreateForm(missing), EResNotFound);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(app.MainForm(), nullptr);
    // The half-built window is gone: the next one is the main window and
    // the teardown destroys that one alone.
    app.CreateForm(form);
    // The window that failed is not counted, so the next window becomes the main one.
    EXPECT_EQ(app.MainForm(), form);
}

TEST_F(ApplicationTest, RunShowsThenLoopsUntilTheMainWindowCloses) {
    Start();
    widgets.log.clear();
    std::vector<TRect> seenInShow;
    form->whenShown = [&] {
        widgets.log.push_back("FormShow");
        seenInShow.push_back(form->LabelFirst->BoundsRect());
    };
    // Both callbacks run in one pass of the loop. The click closes the window first, yet the timer
    // posted after it is still handled.
    widgets.Post([&] { ClickWindow(); });
    widgets.Post([&] { widgets.Fire(widgets.TimerWithInterval(100)); });
    app.Run();

    EXPECT_EQ(widgets.log, (std::vector<std::string>{"FormShow", "window shown", "full screen",
                                                     "bring to front"}));
    EXPECT_EQ(seenInShow, (std::vector<TRect>{{10, 10, 76, 36}})) << "measured before OnShow";
    EXPECT_EQ(form->calls, (std::vector<std::string>{"FormCreate", "FormShow", "FormClick TestForm",
                                                     "Timer TimerTick"}))
        << "events pending in the closing pass are still handled";
    EXPECT_TRUE(app.Terminated());
    // One turn, because the close happened inside the first pass.
    EXPECT_EQ(widgets.turns, 1);
    EXPECT_TRUE(widgets.Window().shown) << "the window stays until the teardown";
}

TEST_F(ApplicationTest, LoopWaitsForEventsWhileNotTerminated) {
    Start();
    int ticks = 0;
    // whenIdle runs each time the loop waits. Two timer fires and then a click give three turns.
    widgets.whenIdle = [&] {
        if (++ticks < 3)
            widgets.Fire(widgets.TimerWithInterval(100));
        else
            ClickWindow();
    };
    app.Run();
    EXPECT_EQ(widgets.turns, 3);
}

TEST_F(ApplicationTest, SecondCloseChangesNothing) {
    Start();
    // The second Close finds the window already hidden and changes nothing.
    form->Close();
    form->Close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(widgets.Window().shown);
    // Closing only hides the window; destroying it is left to the teardown.
    EXPECT_EQ(widgets.windowsDestroyed, 0);
    EXPECT_EQ(widgets.timers.size(), 1u) << "timers keep running until the teardown";
}

TEST_F(ApplicationTest, WindowManagerCloseEndsTheLoopLikeAClick) {
    Start();
    widgets.Post([&] { widgets.Window().Host().CloseRequested(); });
    app.Run();
    EXPECT_TRUE(app.Terminated());
}

TEST_F(ApplicationTest, TeardownDestroysTheWindowAfterItsDestroyHandler) {
    {
        // The application's destructor at the end of this scope performs the teardown whose order
        // is checked below.
        TApplication local;
        TTestForm* made = nullptr;
        local.Initialize();
        local.CreateForm(made);
        made->Show();
        widgets.log.clear();
    }
    EXPECT_EQ(widgets.log, (std::vector<std::string>{"window hidden", "FormDestroy",
                                                     "window destroyed", "timer stopped 100"}));
    // The teardown also clears the global Application.
    EXPECT_EQ(Application, nullptr);
}

TEST_F(ApplicationTest, ErrorBoxShowsTheMessageAndOkGoesOn) {
    Start();
    // A period is added unless the text already ends in one, and an empty text stays empty.
    // std::bad_alloc gets its own text, and Latin-1 bytes are turned into UTF-8.
    const struct {
        std::exception_ptr error;
        std::string text;
    } rows[] = {
        {std::make_exception_ptr(Exception("abc")), "abc."},
        {std::make_exception_ptr(EFCreateError("Unable to create file \"x\".")),
         "Unable to create file \"x\"."},
        {std::make_exception_ptr(Exception("")), ""},
        {std::make_exception_ptr(std::bad_alloc()), "Out of memory."},
        {std::make_exception_ptr(std::runtime_error("plain")), "plain."},
        {std::make_exception_ptr(Exception("caf\xE9")),
         "caf\xC3\xA9."},  // from the locale's charset
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        widgets.errorBoxes.clear();
        Raise(row.error);
        ASSERT_EQ(widgets.errorBoxes.size(), 1u);
        EXPECT_EQ(widgets.errorBoxes[0].title, "toolkit_tests");
        EXPECT_EQ(widgets.errorBoxes[0].text, row.text + kInstructions);
        // Reporting is false again once the box has closed with Ok.
        EXPECT_FALSE(app.Reporting());
    }
}

TEST_F(ApplicationTest, SilentAndUnshownErrors) {
    Start();
    // EAbort and an exception not derived from std::exception show no box.
    Raise(std::make_exception_ptr(EAbort()));
    Raise(std::make_exception_ptr(42));
    EXPECT_TRUE(widgets.errorBoxes.empty());

    // After Terminate the text goes to stderr instead of a box.
    app.Terminate();
    testing::internal::CaptureStderr();
    Raise(std::make_exception_ptr(Exception("after the close")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("after the close\n"), std::string::npos);
    EXPECT_TRUE(widgets.errorBoxes.empty());
}

TEST_F(ApplicationTest, BeforeInitialisingTheTextGoesToStandardError) {
    // Before Initialize there is no box to show, so the text goes to stderr.
    testing::internal::CaptureStderr();
    Raise(std::make_exception_ptr(Exception("too early")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("too early\n"), std::string::npos);
    EXPECT_TRUE(widgets.errorBoxes.empty());
}

TEST_F(ApplicationTest, ErrorsInCreateAndShowHandlersSkipTheRestOfTheHandlerOnly) {
    // Each handler throws; the create and show steps still finish, so the window is the main one
    // and stays shown.
    TTestForm::prepare = [](TTestForm& made) {
        made.whenCreated = [] { throw Exception("in create"); };
        made.whenShown = [] { throw Exception("in show"); };
        made.whenClicked = [&made] { made.Close(); };
    };
    Start();
    EXPECT_EQ(app.MainForm(), form);
    widgets.Post([&] { ClickWindow(); });
    app.Run();
    ASSERT_EQ(widgets.errorBoxes.size(), 2u);
    EXPECT_EQ(widgets.errorBoxes[0].text, "in create." + kInstructions);
    EXPECT_EQ(widgets.errorBoxes[1].text, "in show." + kInstructions);
    EXPECT_TRUE(widgets.Window().shown);
}

TEST_F(ApplicationTest, TimerHandlerErrorIsReportedAndTheLoopGoesOn) {
    Start();
    form->whenTicked = [] { throw Exception("in tick"); };
    // The tick's error is reported and the loop goes on to the posted click, which closes the
    // window.
    widgets.Post([&] { widgets.Fire(widgets.TimerWithInterval(100)); });
    widgets.Post([&] { ClickWindow(); });
    app.Run();
    ASSERT_EQ(widgets.errorBoxes.size(), 1u);
    EXPECT_EQ(form->calls.back(), "FormClick TestForm");
}

TEST_F(ApplicationTest, ButtonHeldWhileAnErrorBoxOpensMakesNoClick) {
    Start();
    form->whenTicked = [] { throw Exception("in tick"); };
    // The press is made before the box opens and the release after it, so the pair is not counted
    // as a click.
    form->PointerPressed(MouseButton::Left, {500, 500}, 0);
    widgets.Fire(widgets.TimerWithInterval(100));
    ASSERT_EQ(widgets.errorBoxes.size(), 1u);
    form->PointerReleased(MouseButton::Left, {500, 500}, 0);
    EXPECT_FALSE(app.Terminated()) << "the press before the box and a release after it";
    ClickWindow();
    EXPECT_TRUE(app.Terminated());
}

TEST_F(ApplicationTest, WindowCannotBeClosedWhileTheErrorBoxIsOpen) {
    Start();
    // A close request from the window manager while the box is open is ignored.
    widgets.whileErrorBoxOpen = [&] { widgets.Window().Host().CloseRequested(); };
    Raise(std::make_exception_ptr(Exception("boom")));
    EXPECT_FALSE(app.Terminated());
}

using ApplicationDeathTest = ApplicationTest;

TEST_F(ApplicationDeathTest, CancelEndsWithStatusZeroThroughTheTeardown) {
    Start();
    // The fake box answers from this queue: Cancel ends the program.
    widgets.answers = {ErrorBoxAnswer::Cancel};
    // The pattern ends in $, so "went on" must never be printed: FormDestroy is the last output.
    EXPECT_EXIT(
        {
            Raise(std::make_exception_ptr(Exception("boom")));
            std::fputs("went on\n", stderr);
        },
        ExitedWithCode(0), "FormDestroy ran\n$");
}

// The window is being created when its create handler raises: ending the
// program from that error box still destroys it and runs its destroy
// handler, after Cancel as after a second error while the box is open.
TEST_F(ApplicationDeathTest, EndingFromAnErrorInTheCreateHandlerDestroysTheWindow) {
    const struct {
        const char* name;
        std::deque<ErrorBoxAnswer> answers;
        std::function<void()> whileOpen;
    } rows[] = {
        {"Cancel", {ErrorBoxAnswer::Cancel}, nullptr},
        {"second error", {}, [] { Raise(std::make_exception_ptr(Exception("second"))); }},
    };
    // Wraps the fixture's hook so that the destroy logging stays and only the create handler is
    // replaced.
    TTestForm::prepare = [prepare = TTestForm::prepare](TTestForm& made) {
        prepare(made);
        made.whenCreated = [] { throw Exception("settings locked"); };
    };
    app.Initialize();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        widgets.answers = row.answers;
        widgets.whileErrorBoxOpen = row.whileOpen;
        // EXPECT_EXIT runs in a child process, so each row starts from the parent's app, which has
        // no window yet.
        EXPECT_EXIT(
            {
                app.CreateForm(form);
                std::fputs("went on\n", stderr);
            },
            ExitedWithCode(0), "FormDestroy ran\n$");
    }
}

TEST_F(ApplicationDeathTest, SecondErrorWhileTheBoxIsOpenEndsWithStatusZero) {
    Start();
    widgets.whileErrorBoxOpen = [] { Raise(std::make_exception_ptr(Exception("second"))); };
    // The second error ends the program at once with a message naming both errors, and the
    // teardown still runs.
    EXPECT_EXIT(Raise(std::make_exception_ptr(Exception("first"))), ExitedWithCode(0),
                "second: there was another exception during showing the first exception\n"
                ".*FormDestroy ran");
}

TEST_F(ApplicationDeathTest, UncaughtErrorEndsWith217AfterOkAndZeroAfterCancel) {
    const struct {
        std::exception_ptr error;
        ErrorBoxAnswer answer;
        int status;
        const char* stderrPattern;
    } rows[] = {
        {std::make_exception_ptr(EResNotFound("missing")), ErrorBoxAnswer::Ok, 217,
         "error box shown\n.*FormDestroy ran"},
        {std::make_exception_ptr(EResNotFound("missing")), ErrorBoxAnswer::Cancel, 0,
         "error box shown\n.*FormDestroy ran"},
        {std::make_exception_ptr(EAbort()), ErrorBoxAnswer::Ok, 217, "FormDestroy ran"},
    };
    Start();
    widgets.whileErrorBoxOpen = [] { std::fputs("error box shown\n", stderr); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status);
        widgets.answers = {row.answer};
        // ReportUncaught exits with 217 after Ok and with 0 after Cancel.
        EXPECT_EXIT(app.ReportUncaught(row.error), ExitedWithCode(row.status), row.stderrPattern);
    }
}

TEST_F(ApplicationDeathTest, EndProgramRunsTheDestroyHandlersThenExits) {
    Start();
    // EndProgram exits with the status it is given, after the destroy handlers.
    EXPECT_EXIT(app.EndProgram(5), ExitedWithCode(5), "FormDestroy ran");
}

}  // namespace
