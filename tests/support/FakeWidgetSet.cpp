/*
 * Stands in for the GTK widget set in unit tests. Windows, timers, the event loop and error boxes
 * are recorded in public containers and a text log, and tests drive them by hand through Paint,
 * Fire, posted events and queued answers. Constructing a FakeWidgetSet installs it as the widget
 * set, and destroying it clears the widget set. Text is measured by fixed formulas instead of
 * fonts, so tests can compute expected sizes with the same helpers.
 */
#include "FakeWidgetSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

std::int32_t FakeMeasurer::Em(std::int32_t fontHeight) {
    // A height of 0 means the default font; the sign is dropped, so -20 and 20 measure alike.
    return fontHeight == 0 ? kDefaultEm : std::abs(fontHeight);
}

std::int32_t FakeMeasurer::Advance(std::int32_t fontHeight) {
    // Each character has the same advance: an em of 20 gives 12 + 1 = 13 pixels.
    return Em(fontHeight) * 6 / 10 + 1;
}

std::int32_t FakeMeasurer::ExpectedLineHeight(std::int32_t fontHeight) {
    // An em of 20 gives 2340 / 100 = 23, plus 2 = 25 pixels.
    return Em(fontHeight) * 117 / 100 + 2;
}

std::int32_t FakeMeasurer::ExpectedWidth(std::int32_t fontHeight, std::string_view text) {
    // The width counts bytes, not characters: "Wed" at height 20 is 3 × 13 = 39.
    return static_cast<std::int32_t>(text.size()) * Advance(fontHeight);
}

TSize FakeMeasurer::TextExtent(std::int32_t fontHeight, std::string_view text) {
    // Both measuring calls count, so a test can check how often measurements are repeated.
    ++calls;
    return {ExpectedWidth(fontHeight, text), ExpectedLineHeight(fontHeight)};
}

std::int32_t FakeMeasurer::LineHeight(std::int32_t fontHeight) {
    ++calls;
    return ExpectedLineHeight(fontHeight);
}

void RecordingPainter::DrawText(TPoint origin, const TRect& clip, std::int32_t fontHeight,
                                TGraphicsColor color, std::string_view text) {
    // The text is copied because the view may not outlive the call.
    drawn.push_back({origin, clip, fontHeight, color, std::string(text)});
}

FakeNativeWindow::FakeNativeWindow(FakeWidgetSet& widgetSet, WindowHost& host,
                                   const WindowStyle& style)
    : style(style), size(style.size), widgetSet_(widgetSet), host_(host) {
    // Windows are kept in creation order, which is the index Window() takes.
    widgetSet_.windows.push_back(this);
    widgetSet_.log.push_back("window created " + style.title);
}

FakeNativeWindow::~FakeNativeWindow() {
    // Removed on destruction, so later windows shift down one index.
    std::erase(widgetSet_.windows, this);
    ++widgetSet_.windowsDestroyed;
    widgetSet_.log.push_back("window destroyed");
}

void FakeNativeWindow::SetBackground(TGraphicsColor color) {
    background = color;
    ++backgroundChanges;
}

void FakeNativeWindow::SetCursor(TCursor shape) {
    cursor = shape;
    ++cursorChanges;
}

void FakeNativeWindow::SetSize(TSize newSize) {
    // Unlike showing or hiding, a resize is not logged.
    size = newSize;
}

void FakeNativeWindow::Invalidate(const TRect& area) {
    invalidated.push_back(area);
}

void FakeNativeWindow::Show() {
    shown = true;
    widgetSet_.log.push_back("window shown");
    if (style.fullScreen) {
        fullScreenRequested = true;
        widgetSet_.log.push_back("full screen");
    }
}

void FakeNativeWindow::Hide() {
    shown = false;
    widgetSet_.log.push_back("window hidden");
}

void FakeNativeWindow::BringToFront() {
    inFront = true;
    widgetSet_.log.push_back("bring to front");
}

TextMeasurer& FakeNativeWindow::Measurer() {
    return widgetSet_.measurer;
}

RecordingPainter FakeNativeWindow::Paint() {
    // This paints the whole client area.
    return Paint({0, 0, size.Width, size.Height});
}

// The painter runs through the host, and pending invalidations are then cleared, as an expose that
// covers them would.
RecordingPainter FakeNativeWindow::Paint(const TRect& area) {
    RecordingPainter painter;
    host_.PaintClient(painter, area);
    invalidated.clear();
    return painter;
}

FakeWidgetSet::FakeWidgetSet() {
    SetWidgetSet(this);
}

FakeWidgetSet::~FakeWidgetSet() {
    SetWidgetSet(nullptr);
}

void FakeWidgetSet::SetApplicationIcon(std::span<const std::uint8_t> iconGroup) {
    icon.assign(iconGroup.begin(), iconGroup.end());
    iconSet = true;
}

std::unique_ptr<NativeWindow> FakeWidgetSet::CreateWindow(WindowHost& host,
                                                          const WindowStyle& style) {
    return std::make_unique<FakeNativeWindow>(*this, host, style);
}

FakeNativeWindow& FakeWidgetSet::Window(std::size_t index) const {
    if (index >= windows.size())
        throw std::out_of_range("no native window " + std::to_string(index));
    return *windows[index];
}

TimerId FakeWidgetSet::StartTimer(std::uint32_t intervalMs, std::function<void()> expired) {
    // A refused start returns 0 and records and logs nothing.
    if (refuseTimers) return 0;
    TimerId id = nextTimer_++;
    timers[id] = {intervalMs, std::move(expired)};
    ++timersStarted;
    log.push_back("timer started " + std::to_string(intervalMs));
    return id;
}

void FakeWidgetSet::StopTimer(TimerId id) {
    auto found = timers.find(id);
    if (found == timers.end()) {
        // ADD_FAILURE marks the test failed but returns, so the run goes on.
        ADD_FAILURE() << "stopping timer " << id << ", which is not running";
        return;
    }
    log.push_back("timer stopped " + std::to_string(found->second.intervalMs));
    timers.erase(found);
}

void FakeWidgetSet::Fire(TimerId id) {
    auto found = timers.find(id);
    if (found == timers.end()) {
        ADD_FAILURE() << "firing timer " << id << ", which is not running";
        return;
    }
    // The handler may stop the timer, so it runs from a copy.
    std::function<void()> expired = found->second.expired;
    expired();
}

TimerId FakeWidgetSet::TimerWithInterval(std::uint32_t intervalMs) const {
    TimerId match = 0;
    int count = 0;
    // Exactly one running timer must match. With none or several the test fails, and the result is
    // 0 or the match with the highest id.
    for (const auto& [id, timer] : timers)
        if (timer.intervalMs == intervalMs) {
            match = id;
            ++count;
        }
    if (count != 1) ADD_FAILURE() << count << " running timers of " << intervalMs << " ms";
    return match;
}

void FakeWidgetSet::HandleEvents() {
    ++turns;
    if (!posted.empty()) {
        // The drain also runs events that handlers post during it, before the loop turn ends.
        while (!posted.empty()) {
            std::function<void()> event = std::move(posted.front());
            posted.pop_front();
            event();
        }
        return;
    }
    // whenIdle runs only on a turn with nothing posted.
    if (whenIdle) {
        whenIdle();
        return;
    }
    // The real loop would wait for ever; the test learns of it instead.
    throw std::logic_error("the event loop waits with no event posted");
}

ErrorBoxAnswer FakeWidgetSet::ShowErrorBox(std::string_view title, std::string_view text) {
    errorBoxes.push_back({std::string(title), std::string(text)});
    log.push_back("error box");
    // As GTK's modal dialog does: the windows lose the pointer.
    for (FakeNativeWindow* window : windows) window->Host().PointerGrabLost();
    // This hook lets a test act while the box is open, for example by firing a timer.
    if (whileErrorBoxOpen) whileErrorBoxOpen();
    // Answers are consumed in order; once the queue is empty every box answers Ok.
    if (answers.empty()) return ErrorBoxAnswer::Ok;
    ErrorBoxAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

namespace {

// The length of the sequence a lead byte starts, 0 for a byte that cannot lead.
std::size_t SequenceLength(unsigned char lead) {
    // Lead bytes are classified by their high bits: 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. A
    // continuation byte from 0x80 to 0xBF gives 0.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off at the end of the text also fails.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string FakeWidgetSet::ToUtf8(std::string_view message) {
    // Valid UTF-8 is returned unchanged. Otherwise every byte is read as Latin-1, including bytes
    // that were valid sequences: 0xE9 becomes 0xC3 0xA9.
    if (IsValidUtf8(message)) return std::string(message);
    std::string converted;
    for (char c : message) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            converted += c;
        } else {
            converted += static_cast<char>(0xC0 | (byte >> 6));
            converted += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return converted;
}
