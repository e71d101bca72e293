// A clock window built from its stored layout on the fake widget set, with
// a clock and text metrics of the test's choosing and the settings file
// beside the test program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FakeWidgetSet.h"
#include "ScriptedWidgetSet.h"
#include "clock/ZentrikForm.h"
#include "time/ClockSource.h"
#include "toolkit/Application.h"

// Shows the instant the test set, and counts how often it was read.
class FakeClock final : public ClockSource {
  public:
    ClockReading Read() const override {
        ++reads;
        return reading;
    }
    void Set(std::int64_t seconds, std::int32_t microseconds = 0) {
        reading = {seconds, microseconds};
    }

    ClockReading reading{1387962307, 250000};  // Wednesday 2013-12-25 09:05:07.250 UTC
    mutable int reads = 0;
};

// The settings file of the running test program: its path with ".ini" for
// the extension, as the window finds it. Removed before and after each use.
class SettingsFile {
  public:
    SettingsFile();
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const std::string& Path() const { return path_; }
    void Write(const std::string& text) const;
    bool Exists() const;
    std::string Text() const;
    // "Brightness" in "Defaults" as the file holds it now.
    std::optional<std::int32_t> StoredBrightness() const;

  private:
    std::string path_;
};

class ClockWindowTest : public ::testing::Test {
  protected:
    ClockWindowTest();
    ~ClockWindowTest() override;

    // The screen's vertical pixels per inch, which the labels' fonts take.
    void SetResolution(std::int32_t pixelsPerInch);
    // Builds the window from its stored layout, which runs FormCreate.
    TClockForm& Create();
    // Shows the window, which runs FormShow; builds it first if need be.
    TClockForm& Show();
    // The 100 ms timer runs out, as the event loop would let it.
    void Tick();
    FakeNativeWindow& Native() const { return widgets.Window(); }

    FakeWidgetSet widgets;
    ScriptedMeasurer measurer;
    ScriptedWidgetSet scripted{widgets, measurer};
    FakeClock clock;
    SettingsFile settings;
    // Errors that escape the handlers are reported in the fake's error boxes.
    TApplication application;
    std::unique_ptr<TClockForm> form;
};

// "LabelHHMM at (x,y) size WxH"
std::string Placement(const char* name, const TLabel& label);
