// The fake widget set with text metrics of each test's choosing, so that
// the fitting of the type can be driven to the sizes a test wants.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "FakeWidgetSet.h"
#include "toolkit/WidgetSet.h"

// Metrics as functions of the em, |fontHeight| (12 for the default size).
// By default they are those of FakeMeasurer. A one-line extent is as tall
// as the line unless a test sets extentHeight apart from it.
class ScriptedMeasurer final : public TextMeasurer {
  public:
    std::function<std::int32_t(std::int32_t em)> lineHeight = FakeMeasurer::ExpectedLineHeight;
    std::function<std::int32_t(std::int32_t em)> extentHeight;
    std::function<std::int32_t(std::int32_t em, std::string_view text)> textWidth =
        FakeMeasurer::ExpectedWidth;
    // Runs before every measurement, to change the world between passes.
    std::function<void()> beforeMeasuring;

    TSize TextExtent(std::int32_t fontHeight, std::string_view text) override;
    std::int32_t LineHeight(std::int32_t fontHeight) override;

    int calls = 0;
};

// Forwards everything to the fake widget set, but its windows measure
// with the scripted measurer. It takes the fake's place while it lives.
class ScriptedWidgetSet final : public WidgetSet {
  public:
    ScriptedWidgetSet(FakeWidgetSet& fake, TextMeasurer& measurer);
    ~ScriptedWidgetSet() override;
    ScriptedWidgetSet(const ScriptedWidgetSet&) = delete;
    ScriptedWidgetSet& operator=(const ScriptedWidgetSet&) = delete;

    ScreenDimensions MeasureScreen() override { return fake_.MeasureScreen(); }
    TSize FirstMonitorSize() override { return fake_.FirstMonitorSize(); }
    void SetApplicationIcon(std::span<const std::uint8_t> iconGroup) override {
        fake_.SetApplicationIcon(iconGroup);
    }
    std::unique_ptr<NativeWindow> CreateWindow(WindowHost& host, const WindowStyle& style) override;
    TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> expired) override {
        return fake_.StartTimer(intervalMs, std::move(expired));
    }
    void StopTimer(TimerId id) override { fake_.StopTimer(id); }
    void HandleEvents() override { fake_.HandleEvents(); }
    ErrorBoxAnswer ShowErrorBox(std::string_view title, std::string_view text) override {
        return fake_.ShowErrorBox(title, text);
    }
    std::string ToUtf8(std::string_view message) override { return fake_.ToUtf8(message); }

  private:
    FakeWidgetSet& fake_;
    TextMeasurer& measurer_;
};
