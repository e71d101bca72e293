/*
 * Tests can choose the text metrics while everything else comes from the fake widget set.
 * ScriptedMeasurer turns a font height into an em and passes it to whichever metric functions the
 * test assigned. ScriptedWidgetSet installs itself as the widget set for its lifetime and wraps
 * each window the fake creates in a ScriptedWindow, which forwards every call except Measurer().
 */
#include "ScriptedWidgetSet.h"

namespace {

// A fake native window that measures with another measurer.
class ScriptedWindow final : public NativeWindow {
  public:
    // Takes ownership of the fake's window, but only refers to the measurer, so the measurer must
    // outlive the window.
    ScriptedWindow(std::unique_ptr<NativeWindow> window, TextMeasurer& measurer)
        : window_(std::move(window)), measurer_(measurer) {}

    void SetBackground(TGraphicsColor color) override { window_->SetBackground(color); }
    void SetCursor(TCursor cursor) override { window_->SetCursor(cursor); }
    void SetSize(TSize size) override { window_->SetSize(size); }
    void Invalidate(const TRect& area) override { window_->Invalidate(area); }
    void Show() override { window_->Show(); }
    void Hide() override { window_->Hide(); }
    void BringToFront() override { window_->BringToFront(); }
    TextMeasurer& Measurer() override { return measurer_; }

  private:
    std::unique_ptr<NativeWindow> window_;
    TextMeasurer& measurer_;
};

}  // namespace

TSize ScriptedMeasurer::TextExtent(std::int32_t fontHeight, std::string_view text) {
    // Counted before the hook runs, so a hook that changes the metrics still counts as one
    // measurement.
    ++calls;
    if (beforeMeasuring) beforeMeasuring();
    std::int32_t em = FakeMeasurer::Em(fontHeight);
    // Empty text is 0 wide without a call to textWidth. The height comes from extentHeight when a
    // test set one, otherwise from lineHeight.
    return {text.empty() ? 0 : textWidth(em, text),
            extentHeight ? extentHeight(em) : lineHeight(em)};
}

std::int32_t ScriptedMeasurer::LineHeight(std::int32_t fontHeight) {
    ++calls;
    if (beforeMeasuring) beforeMeasuring();
    return lineHeight(FakeMeasurer::Em(fontHeight));
}

ScriptedWidgetSet::ScriptedWidgetSet(FakeWidgetSet& fake, TextMeasurer& measurer)
    : fake_(fake), measurer_(measurer) {
    SetWidgetSet(this);
}

ScriptedWidgetSet::~ScriptedWidgetSet() {
    // This restores the fake itself, not whichever widget set was current before the constructor
    // ran.
    SetWidgetSet(&fake_);
}

std::unique_ptr<NativeWindow> ScriptedWidgetSet::CreateWindow(WindowHost& host,
                                                              const WindowStyle& style) {
    return std::make_unique<ScriptedWindow>(fake_.CreateWindow(host, style), measurer_);
}
