// FormCreate and FormDestroy: the settings read at start, the grey, the
// inverse texts, and a settings file that cannot be read.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "ClockWindowTest.h"
#include "toolkit/Label.h"

namespace {

// Only the low 8 bits of the level count.
TEST(BrightnessToColor, PutsTheLowByteInRedGreenAndBlue) {
    struct Row {
        std::int32_t level;
        TGraphicsColor color;
    };
    // For example, 300 is 256 + 44, giving 0x2C in each channel. -1 and INT_MAX both end in 0xFF,
    // which gives white. 256 and INT_MIN end in 0x00, which gives black.
    const Row rows[] = {
        {64, 0x404040}, {300, 0x2C2C2C}, {1000, 0xE8E8E8},   {256, 0x000000},
        {0, 0x000000},  {7, 0x070707},   {255, clWhite},     {-1, clWhite},
        {-8, 0xF8F8F8}, {-50, 0xCECECE}, {INT_MAX, clWhite}, {INT_MIN, 0x000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(BrightnessToColor(row.level), row.color);
    }
}

using WindowState = ClockWindowTest;

// With no file, the level falls back to 64, which gives 0x404040. Neither reading at start nor
// Destroy creates the file.
TEST_F(WindowState, WithoutASettingsFileTheWindowIsGrey64AndNoFileIsMade) {
    TClockForm& window = Create();

    EXPECT_EQ(window.Color(), 0x404040);
    EXPECT_EQ(Native().background, 0x404040);
    for (TLabel* label : window.Labels()) EXPECT_EQ(label->Font().Color(), clDefault);
    EXPECT_TRUE(widgets.errorBoxes.empty());
    EXPECT_FALSE(settings.Exists());
    window.Destroy();
    EXPECT_FALSE(settings.Exists());
}

TEST_F(WindowState, TheStoredBrightnessColoursTheWindowByItsLowByte) {
    struct Row {
        const char* text;
        TGraphicsColor color;
    };
    // Lower-case section and key names are still found. A non-numeric value and a key in another
    // section both leave the default 64.
    const Row rows[] = {
        {"[Defaults]\nBrightness=300\n", 0x2C2C2C}, {"[Defaults]\nBrightness=-1\n", clWhite},
        {"[Defaults]\nBrightness=256\n", 0x000000}, {"[Defaults]\nBrightness=0\n", 0x000000},
        {"[Defaults]\nBrightness=7\n", 0x070707},   {"[Defaults]\nBrightness=1000\n", 0xE8E8E8},
        {"[defaults]\nbrightness=200\n", 0xC8C8C8}, {"[Defaults]\nBrightness=grey\n", 0x404040},
        {"[Other]\nBrightness=200\n", 0x404040},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        settings.Write(row.text);
        TClockForm& window = Create();
        EXPECT_EQ(window.Color(), row.color);
        EXPECT_EQ(Native().background, row.color);
        window.Destroy();
        // Reading writes nothing, at start or at the end.
        EXPECT_EQ(settings.Text(), row.text);
    }
}

TEST_F(WindowState, InverseWhitensAllFourTextsOnlyWhenItStartsWithOne) {
    struct Row {
        const char* value;
        TGraphicsColor textColor;
    };
    // Only the first character is tested: "1yes" counts, while "true", "yes" and an empty value do
    // not.
    const Row rows[] = {{"1", clWhite},      {"1yes", clWhite},  {"0", clDefault},
                        {"true", clDefault}, {"yes", clDefault}, {"", clDefault}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        settings.Write(std::string("[Defaults]\nBrightness=255\nInverse=") + row.value + "\n");
        TClockForm& window = Create();
        for (TLabel* label : window.Labels()) {
            SCOPED_TRACE(label->Name());
            EXPECT_EQ(label->Font().Color(), row.textColor);
        }
        // White on white if the user asks for it: nothing prevents it.
        EXPECT_EQ(window.Color(), clWhite);
        window.Destroy();
    }
}

// This is checked on the painted output, not only on the label fonts, so the colour must reach the
// first paint.
TEST_F(WindowState, InverseTextsAreWhiteWhenTheWindowIsFirstPainted) {
    settings.Write("[Defaults]\nInverse=1\n");
    Show();
    RecordingPainter painted = Native().Paint();
    ASSERT_EQ(painted.drawn.size(), 4u);
    for (const DrawnText& text : painted.drawn) {
        SCOPED_TRACE(text.text);
        EXPECT_EQ(text.color, clWhite);
    }
}

TEST_F(WindowState, UtcOnMakesTheWindowShowUniversalTime) {
    settings.Write("[Defaults]\nUTC=1\n");
    // Before the first tick, the stored "88" already carries the " utc" suffix. After a tick, the
    // seconds caption is the padded value with the suffix.
    TClockForm& window = Show();
    EXPECT_EQ(window.LabelSS->Caption(), "88 utc");
    Tick();
    EXPECT_EQ(window.LabelSS->Caption(), " 07 utc");
}

// Holds an exclusive lock on a file from another process while it lives.
class LockInAnotherProcess {
  public:
    // Two pipes synchronise the processes. The child reports through ready whether it got the
    // lock, then blocks reading release until the parent closes its end. It keeps the lock until
    // then.
    explicit LockInAnotherProcess(const std::string& path) {
        int ready[2];
        int release[2];
        // If either pipe cannot be made, child_ stays -1 and Held() stays false.
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(release[1]);
            int fd = open(path.c_str(), O_RDONLY);
            char locked = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 1 : 0;
            char ignored = 0;
            // The read returns only when the destructor closes the write end of release, or when
            // something is written to it.
            if (write(ready[1], &locked, 1) == 1) (void)!read(release[0], &ignored, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char locked = 0;
        // The lock counts as held only if a child was started and it sent back a 1, so a failed
        // open or flock in the child shows up here.
        held_ = child_ > 0 && read(ready[0], &locked, 1) == 1 && locked == 1;
        close(ready[0]);
        release_ = release[1];
    }
    ~LockInAnotherProcess() {
        // Closing release ends the child's blocking read. The child then exits, which drops the
        // lock, and waitpid reaps it.
        if (release_ >= 0) close(release_);
        if (child_ > 0) waitpid(child_, nullptr, 0);
    }
    LockInAnotherProcess(const LockInAnotherProcess&) = delete;
    LockInAnotherProcess& operator=(const LockInAnotherProcess&) = delete;

    bool Held() const { return held_; }

  private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

class UnreadableSettings : public ClockWindowTest {
  protected:
    // Every key differs from its default, so any value that leaked through the failed read would
    // show in the checks below.
    static constexpr const char* kText = "[Defaults]\nBrightness=200\nUTC=1\nInverse=1\n";

    void SetUp() override { settings.Write(kText); }

    // The window as it runs when the user goes on after the error report.
    void ExpectWindowAsAfterAFailedOpen() {
        ASSERT_EQ(widgets.errorBoxes.size(), 1u);
        // Exactly one error box is expected, and its text must name the settings file's path.
        EXPECT_NE(widgets.errorBoxes[0].text.find(settings.Path()), std::string::npos)
            << widgets.errorBoxes[0].text;
        // The theme's background, not black, although the level is 0.
        EXPECT_EQ(form->Color(), clDefault);
        EXPECT_EQ(Native().background, clDefault);
        for (TLabel* label : form->Labels()) EXPECT_EQ(label->Font().Color(), clDefault);

        // Local time, and the marks already set: the first tick writes all four.
        Show();
        // The plain "88", with no " utc", shows that UTC=1 was not applied.
        EXPECT_EQ(form->LabelSS->Caption(), "88");
        clock.Set(1709251199);  // Thursday 2024-02-29 23:59:59 UTC
        Tick();
        EXPECT_EQ(form->LabelHHMM->Caption(), "23:59");
        EXPECT_EQ(form->LabelSS->Caption(), " 59");
        EXPECT_EQ(form->LabelDate->Caption(), "2024-Feb-29");
        EXPECT_EQ(form->LabelDay->Caption(), "Thursday");

        // With no settings object a notch changes the grey for this run only.
        form->WheelTurned(ScrollDirection::Up, {0, 0}, 0);
        // From level 0, one notch up gives low byte 8. No further error box appears, because
        // nothing is written.
        EXPECT_EQ(form->Color(), 0x080808);
        EXPECT_EQ(widgets.errorBoxes.size(), 1u);
        form->Destroy();
        // The file still holds exactly what SetUp wrote, so the wheel change was not saved.
        EXPECT_EQ(settings.Text(), kText);
    }
};

TEST_F(UnreadableSettings, LockedByAnotherProcessIsReportedAndTheWindowGoesOn) {
    LockInAnotherProcess lock(settings.Path());
    // Without the lock this test would not exercise a failed open, so it stops here.
    ASSERT_TRUE(lock.Held());
    Create();
    ExpectWindowAsAfterAFailedOpen();
}

TEST_F(UnreadableSettings, WithoutReadPermissionIsReportedAndTheWindowGoesOn) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file; the lock case covers this path";
    ASSERT_EQ(chmod(settings.Path().c_str(), 0), 0);
    Create();
    // The mode is restored before the checks so that settings.Text() can read the file back at the
    // end.
    chmod(settings.Path().c_str(), 0644);
    ExpectWindowAsAfterAFailedOpen();
}

}  // namespace
