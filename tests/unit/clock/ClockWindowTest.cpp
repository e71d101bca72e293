/*
 * Supports the clock window tests with a settings file at the path the window reads, removed
 * around each test, and a fixture that builds and shows the form on the fake widget set and the
 * fake clock. Tick finds the 100 ms timer by interval, so it needs exactly one such timer running.
 * The fixture's destructor destroys any form before freeing it and puts the screen's resolution
 * back to 96.
 */
#include "ClockWindowTest.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/ExecutablePath.h"
#include "settings/IniFile.h"
#include "settings/SettingsPath.h"
#include "toolkit/Screen.h"

SettingsFile::SettingsFile() : path_(SettingsPath(runtime::ExecutablePath())) {
    // Removed first so that a file left behind by an earlier run cannot hand the window stored
    // settings.
    std::remove(path_.c_str());
}

SettingsFile::~SettingsFile() {
    chmod(path_.c_str(), 0644);
    std::remove(path_.c_str());
}

void SettingsFile::Write(const std::string& text) const {
    // trunc replaces the whole file and binary keeps each "\n" as written. The temporary stream
    // closes at the end of the statement, so the file is complete before the next call.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
}

bool SettingsFile::Exists() const {
    struct stat status {};
    return stat(path_.c_str(), &status) == 0;
}

std::string SettingsFile::Text() const {
    std::ostringstream text;
    text << std::ifstream(path_, std::ios::binary).rdbuf();
    return text.str();
}

std::optional<std::int32_t> SettingsFile::StoredBrightness() const {
    if (!Exists()) return std::nullopt;
    // Two defaults that cannot both come back tell a missing key apart.
    TIniFile file(path_);
    std::int32_t first = file.ReadInteger("Defaults", "Brightness", -1);
    std::int32_t second = file.ReadInteger("Defaults", "Brightness", -2);
    // A stored 70 reads 70 both times and is returned; a missing key reads -1 and then -2, which
    // gives nullopt.
    if (first != second) return std::nullopt;
    return first;
}

ClockWindowTest::ClockWindowTest() {
    application.Initialize();
}

ClockWindowTest::~ClockWindowTest() {
    // A test that has already reset form skips Destroy.
    if (form) form->Destroy();
    form.reset();
    // Screen is shared by the whole process, so without this a SetResolution would carry into
    // later tests.
    Screen.PixelsPerInch = 96;
}

void ClockWindowTest::SetResolution(std::int32_t pixelsPerInch) {
    Screen.PixelsPerInch = pixelsPerInch;
}

TClockForm& ClockWindowTest::Create() {
    form = std::make_unique<TClockForm>(nullptr, clock);
    form->Create();
    return *form;
}

TClockForm& ClockWindowTest::Show() {
    // Only builds when no form exists, so Show after Create reuses that form.
    if (!form) Create();
    form->Show();
    return *form;
}

void ClockWindowTest::Tick() {
    widgets.Fire(widgets.TimerWithInterval(100));
}

std::string Placement(const char* name, const TLabel& label) {
    std::ostringstream line;
    line << name << " at (" << label.Left() << "," << label.Top() << ") size " << label.Width()
         << "x" << label.Height();
    return line.str();
}
