// A toolkit window on GTK 2: a top-level GtkWindow whose one child, a
// drawing area, is the client area. It reports pointer input, paints,
// size changes and close requests to its host, and otherwise only does
// what the host asks.
#pragma once

#include <gtk/gtk.h>

#include "toolkit/WidgetSet.h"
#include "toolkit/gtk2/LabelFont.h"
#include "toolkit/gtk2/PangoMeasurer.h"
#include "toolkit/gtk2/TextContext.h"

class Gtk2Window final : public NativeWindow {
  public:
    // The invisible cursor is shared by all windows and outlives them.
    Gtk2Window(WindowHost& host, const WindowStyle& style, GdkCursor* invisibleCursor);
    ~Gtk2Window() override;
    Gtk2Window(const Gtk2Window&) = delete;
    Gtk2Window& operator=(const Gtk2Window&) = delete;

    void SetBackground(TGraphicsColor color) override;
    void SetCursor(TCursor cursor) override;
    void SetSize(TSize size) override;
    void Invalidate(const TRect& area) override;
    void Show() override;
    void Hide() override;
    void BringToFront() override;
    TextMeasurer& Measurer() override { return measurer_; }

  private:
    static void WindowRealized(GtkWidget* widget, Gtk2Window* self);
    static void ClientRealized(GtkWidget* widget, Gtk2Window* self);
    static void ClientStyleSet(GtkWidget* widget, GtkStyle* previous, Gtk2Window* self);
    static gboolean Exposed(GtkWidget* widget, GdkEventExpose* event, Gtk2Window* self);
    static gboolean ButtonPressed(GtkWidget* widget, GdkEventButton* event, Gtk2Window* self);
    static gboolean ButtonReleased(GtkWidget* widget, GdkEventButton* event, Gtk2Window* self);
    static gboolean Moved(GtkWidget* widget, GdkEventMotion* event, Gtk2Window* self);
    static gboolean Scrolled(GtkWidget* widget, GdkEventScroll* event, Gtk2Window* self);
    static gboolean GrabBroken(GtkWidget* widget, GdkEventGrabBroken* event, Gtk2Window* self);
    static void GrabNotified(GtkWidget* widget, gboolean wasGrabbed, Gtk2Window* self);
    static void Allocated(GtkWidget* widget, GtkAllocation* allocation, Gtk2Window* self);
    static gboolean DeleteRequested(GtkWidget* widget, GdkEvent* event, Gtk2Window* self);

    void ApplyBorderStyle();
    void ApplyCursor();

    WindowHost& host_;
    bool borderless_;
    bool fullScreen_;
    GdkCursor* invisibleCursor_;
    GtkWidget* window_;
    GtkWidget* client_;
    TCursor cursor_ = crDefault;
    LabelFont font_;
    TextContext context_;
    LayoutCache layouts_;
    PangoMeasurer measurer_;
};
