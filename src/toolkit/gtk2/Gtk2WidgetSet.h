// The widget set on GTK 2: screen facts, windows, timeouts, the event loop
// over GLib's default main context, and the error dialog.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <set>

#include "toolkit/WidgetSet.h"

class Gtk2WidgetSet final : public WidgetSet {
  public:
    // Initialises GTK with the command line, which takes out GTK's own
    // options. GTK ends the process with status 1 when it cannot open the
    // display.
    Gtk2WidgetSet(int& argc, char**& argv);
    ~Gtk2WidgetSet() override;
    Gtk2WidgetSet(const Gtk2WidgetSet&) = delete;
    Gtk2WidgetSet& operator=(const Gtk2WidgetSet&) = delete;

    ScreenDimensions MeasureScreen() override;
    TSize FirstMonitorSize() override;
    void SetApplicationIcon(std::span<const std::uint8_t> iconGroup) override;

    std::unique_ptr<NativeWindow> CreateWindow(WindowHost& host, const WindowStyle& style) override;

    TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> expired) override;
    void StopTimer(TimerId id) override;

    void HandleEvents() override;

    ErrorBoxAnswer ShowErrorBox(std::string_view title, std::string_view text) override;
    std::string ToUtf8(std::string_view message) override;

  private:
    static gboolean TimerExpired(gpointer expired);
    static void TimerRemoved(gpointer expired);

    // Every live timeout, so that none outlives the widget set.
    std::set<TimerId> timers_;
    GdkCursor* invisibleCursor_ = nullptr;
};
