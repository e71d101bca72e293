// A widget set without a display for the toolkit's and the clock's tests.
// It records what the toolkit asks of the native side (windows, timers,
// error boxes, the icon) and lets a test play the user and the clock:
// fire timers, answer error boxes, script the event loop.
//
// It installs itself as the process's widget set while it lives, so a test
// makes one before it makes any window.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/WidgetSet.h"

// Text metrics that follow simple formulas, so that expected sizes can be
// worked out by hand. With e = |fontHeight|, or 12 when fontHeight is 0:
//   LineHeight(h)       = e * 117 / 100 + 2
//   TextExtent(h, text) = { bytes(text) * (e * 6 / 10 + 1), LineHeight(h) }
// (integer arithmetic; an empty text is 0 wide). Every call is counted.
class FakeMeasurer final : public TextMeasurer {
  public:
    static constexpr std::int32_t kDefaultEm = 12;
    static std::int32_t Em(std::int32_t fontHeight);
    static std::int32_t Advance(std::int32_t fontHeight);
    static std::int32_t ExpectedLineHeight(std::int32_t fontHeight);
    static std::int32_t ExpectedWidth(std::int32_t fontHeight, std::string_view text);

    TSize TextExtent(std::int32_t fontHeight, std::string_view text) override;
    std::int32_t LineHeight(std::int32_t fontHeight) override;

    int calls = 0;
};

// One text drawn while a window was painted.
struct DrawnText {
    TPoint origin;
    TRect clip;
    std::int32_t fontHeight = 0;
    TGraphicsColor color = clDefault;
    std::string text;
};

class RecordingPainter final : public Painter {
  public:
    void DrawText(TPoint origin, const TRect& clip, std::int32_t fontHeight, TGraphicsColor color,
                  std::string_view text) override;

    std::vector<DrawnText> drawn;
};

class FakeWidgetSet;

class FakeNativeWindow final : public NativeWindow {
  public:
    FakeNativeWindow(FakeWidgetSet& widgetSet, WindowHost& host, const WindowStyle& style);
    ~FakeNativeWindow() override;

    void SetBackground(TGraphicsColor color) override;
    void SetCursor(TCursor cursor) override;
    void SetSize(TSize size) override;
    void Invalidate(const TRect& area) override;
    void Show() override;
    void Hide() override;
    void BringToFront() override;
    TextMeasurer& Measurer() override;

    // The toolkit's side of this window, for playing the user.
    WindowHost& Host() { return host_; }
    // Paints the client area (or the given part of it) as the next turn of
    // the event loop would, which clears the marked areas.
    RecordingPainter Paint();
    RecordingPainter Paint(const TRect& area);

    WindowStyle style;
    TSize size;
    TGraphicsColor background = clDefault;
    TCursor cursor = crDefault;  // the pointer displayed over the client area
    int cursorChanges = 0;       // SetCursor calls
    int backgroundChanges = 0;   // SetBackground calls
    bool shown = false;
    bool fullScreenRequested = false;
    bool inFront = false;
    std::vector<TRect> invalidated;

  private:
    FakeWidgetSet& widgetSet_;
    WindowHost& host_;
};

struct ShownErrorBox {
    std::string title;
    std::string text;
};

struct FakeTimer {
    std::uint32_t intervalMs = 0;
    std::function<void()> expired;
};

class FakeWidgetSet final : public WidgetSet {
  public:
    FakeWidgetSet();
    ~FakeWidgetSet() override;
    FakeWidgetSet(const FakeWidgetSet&) = delete;
    FakeWidgetSet& operator=(const FakeWidgetSet&) = delete;

    ScreenDimensions MeasureScreen() override { return screen; }
    TSize FirstMonitorSize() override { return firstMonitor; }
    void SetApplicationIcon(std::span<const std::uint8_t> iconGroup) override;
    std::unique_ptr<NativeWindow> CreateWindow(WindowHost& host, const WindowStyle& style) override;
    TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> expired) override;
    void StopTimer(TimerId id) override;
    void HandleEvents() override;
    ErrorBoxAnswer ShowErrorBox(std::string_view title, std::string_view text) override;
    // Valid UTF-8 is kept; anything else is taken to be Latin-1, standing
    // in for the locale's character set.
    std::string ToUtf8(std::string_view message) override;

    // --- Screen ---
    // 96 pixels per inch both ways.
    ScreenDimensions screen{{1920, 1080}, {508, 286}};
    TSize firstMonitor{1920, 1080};
    std::vector<std::uint8_t> icon;  // the bytes handed to SetApplicationIcon
    bool iconSet = false;

    // --- Windows: those alive, in creation order ---
    std::vector<FakeNativeWindow*> windows;
    int windowsDestroyed = 0;
    // Throws std::out_of_range when there is no such window.
    FakeNativeWindow& Window(std::size_t index = 0) const;

    // --- Timers: those running, by id ---
    std::map<TimerId, FakeTimer> timers;
    bool refuseTimers = false;  // StartTimer answers 0, as when none can be had
    int timersStarted = 0;
    // Runs the expiry of a running timer, as the event loop would.
    void Fire(TimerId id);
    // The one running timer of that interval; fails the test when there is
    // none or more than one.
    TimerId TimerWithInterval(std::uint32_t intervalMs) const;

    // --- Error boxes ---
    // Each box takes the pointer from every window when it opens.
    // Answers given in turn; Ok once they run out.
    std::deque<ErrorBoxAnswer> answers;
    // Runs inside the box's own loop, before it is answered.
    std::function<void()> whileErrorBoxOpen;
    std::vector<ShownErrorBox> errorBoxes;

    // --- Event loop ---
    // A turn runs every posted event, or whenIdle when none is posted
    // (without whenIdle it throws std::logic_error, since the real loop
    // would wait for ever).
    std::deque<std::function<void()>> posted;
    std::function<void()> whenIdle;
    int turns = 0;
    void Post(std::function<void()> event) { posted.push_back(std::move(event)); }

    // What happened, in order: "window created <title>", "window shown",
    // "full screen", "bring to front", "window hidden", "window destroyed",
    // "timer started <ms>", "timer stopped <ms>", "error box". Tests may
    // add their own lines from handlers to check the order of events.
    std::vector<std::string> log;

    FakeMeasurer measurer;

  private:
    friend class FakeNativeWindow;
    TimerId nextTimer_ = 1;
};
