// The narrow interface between the toolkit and the windowing system. The
// toolkit decides everything itself (sizes, routing, what changes); the
// widget set only draws, measures, shows, sets pointers, runs timeouts and
// the event loop, and shows the error dialog. GTK 2 implements it for real,
// the unit tests with fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/Events.h"
#include "toolkit/Graphics.h"

// Text metrics of the toolkit's default typeface at an em of |fontHeight|
// pixels (0: the typeface's default size).
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Logical extent of the text laid out as one line, in whole pixels.
    virtual TSize TextExtent(std::int32_t fontHeight, std::string_view text) = 0;
    // Ascent plus descent of the font, each cut to whole pixels.
    virtual std::int32_t LineHeight(std::int32_t fontHeight) = 0;
};

// Where a window draws its texts while it is painted.
class Painter {
  public:
    virtual ~Painter() = default;
    virtual void DrawText(TPoint origin, const TRect& clip, std::int32_t fontHeight,
                          TGraphicsColor color, std::string_view text) = 0;
};

enum class MouseButton { Left, Middle, Right, Other };
enum class ScrollDirection { Up, Down, Left, Right };

// What a native window reports back to the toolkit's window.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // Paints what lies in the area; outside it nothing needs drawing.
    virtual void PaintClient(Painter& painter, const TRect& area) = 0;
    virtual void PointerPressed(MouseButton button, TPoint position, TShiftState shift) = 0;
    virtual void PointerReleased(MouseButton button, TPoint position, TShiftState shift) = 0;
    virtual void PointerMoved(TPoint position, TShiftState shift) = 0;
    virtual void WheelTurned(ScrollDirection direction, TPoint position, TShiftState shift) = 0;
    // The window no longer holds the pointer: another window or client
    // took it, or a modal dialog opened. Releases of buttons held until
    // now may never reach the window.
    virtual void PointerGrabLost() = 0;
    virtual void CloseRequested() = 0;
    virtual void ClientResized(TSize size) = 0;
};

struct WindowStyle {
    std::string title;
    TSize size;
    bool borderless = false;
    bool fullScreen = false;
};

// The native side of one top-level window: made hidden, shown once.
class NativeWindow {
  public:
    virtual ~NativeWindow() = default;
    virtual void SetBackground(TGraphicsColor color) = 0;  // clDefault: the theme's
    virtual void SetCursor(TCursor cursor) = 0;            // the pointer shown over the client area
    virtual void SetSize(TSize size) = 0;
    virtual void Invalidate(const TRect& area) = 0;  // marks it for the next paint
    virtual void Show() = 0;  // undecorated when asked, then the full-screen request
    virtual void Hide() = 0;
    virtual void BringToFront() = 0;
    virtual TextMeasurer& Measurer() = 0;  // measures on this window's drawing surface
};

// The default screen's size as the display reports it, in pixels and in
// millimetres; a display that does not know its physical size reports 0.
struct ScreenDimensions {
    TSize pixels;
    TSize millimetres;
};

enum class ErrorBoxAnswer { Ok, Cancel };

using TimerId = unsigned;

class WidgetSet {
  public:
    virtual ~WidgetSet() = default;

    // Screen facts, measured when the application is initialised.
    virtual ScreenDimensions MeasureScreen() = 0;
    virtual TSize FirstMonitorSize() = 0;
    virtual void SetApplicationIcon(std::span<const std::uint8_t> iconGroup) = 0;

    virtual std::unique_ptr<NativeWindow> CreateWindow(WindowHost& host,
                                                       const WindowStyle& style) = 0;

    // A repeating timeout; missed expiries are dropped, not queued. 0 when
    // no timer can be had.
    virtual TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> expired) = 0;
    virtual void StopTimer(TimerId id) = 0;

    // One turn of the event loop: waits until something is ready, then
    // handles everything that is ready by then.
    virtual void HandleEvents() = 0;

    // A modal error dialog with OK (default) and Cancel; runs its own loop.
    // It takes the pointer from every window, which reports losing it.
    virtual ErrorBoxAnswer ShowErrorBox(std::string_view title, std::string_view text) = 0;
    // The message as UTF-8: invalid UTF-8 is taken to be in the locale's charset.
    virtual std::string ToUtf8(std::string_view message) = 0;
};

// The one widget set of the process, installed by the entry (or a test)
// before anything is created.
WidgetSet& TheWidgetSet();
void SetWidgetSet(WidgetSet* widgetSet);
