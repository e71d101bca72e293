#include "toolkit/gtk2/Gtk2Window.h"

#include <array>

#include "toolkit/gtk2/PangoPainter.h"

namespace {

// Every state of the client area shows the same background.
constexpr std::array<GtkStateType, 4> kBackgroundStates = {GTK_STATE_NORMAL, GTK_STATE_ACTIVE,
                                                           GTK_STATE_PRELIGHT, GTK_STATE_SELECTED};

GdkColor ToGdkColor(TGraphicsColor color) {
    auto channel = [color](int shift) {
        return static_cast<guint16>((color >> shift & 0xFF) * 257);
    };
    return GdkColor{0, channel(0), channel(8), channel(16)};
}

TShiftState ToShiftState(guint state) {
    TShiftState shift = 0;
    if (state & GDK_SHIFT_MASK) shift |= ssShift;
    if (state & GDK_CONTROL_MASK) shift |= ssCtrl;
    if (state & GDK_MOD1_MASK) shift |= ssAlt;
    if (state & GDK_BUTTON1_MASK) shift |= ssLeft;
    if (state & GDK_BUTTON3_MASK) shift |= ssRight;
    if (state & GDK_BUTTON2_MASK) shift |= ssMiddle;
    return shift;
}

MouseButton ToMouseButton(guint button) {
    switch (button) {
        case 1:
            return MouseButton::Left;
        case 2:
            return MouseButton::Middle;
        case 3:
            return MouseButton::Right;
        default:
            return MouseButton::Other;
    }
}

TPoint ToPoint(gdouble x, gdouble y) {
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

}  // namespace

Gtk2Window::Gtk2Window(WindowHost& host, const WindowStyle& style, GdkCursor* invisibleCursor)
    : host_(host),
      borderless_(style.borderless),
      fullScreen_(style.fullScreen),
      invisibleCursor_(invisibleCursor),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      client_(gtk_drawing_area_new()),
      font_(client_),
      context_(client_),
      layouts_(context_, font_),
      measurer_(context_, font_, layouts_) {
    g_object_ref_sink(window_);
    gtk_window_set_title(GTK_WINDOW(window_), style.title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_container_add(GTK_CONTAINER(window_), client_);
    // Visible inside the hidden window from the start, so that realizing
    // the window already makes it at the client area's size.
    gtk_widget_show(client_);
    SetSize(style.size);

    gtk_widget_add_events(client_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                       GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                       GDK_EXPOSURE_MASK);
    g_signal_connect_after(window_, "realize", G_CALLBACK(WindowRealized), this);
    g_signal_connect_after(client_, "realize", G_CALLBACK(ClientRealized), this);
    g_signal_connect(client_, "style-set", G_CALLBACK(ClientStyleSet), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(DeleteRequested), this);
    g_signal_connect(client_, "expose-event", G_CALLBACK(Exposed), this);
    g_signal_connect(client_, "button-press-event", G_CALLBACK(ButtonPressed), this);
    g_signal_connect(client_, "button-release-event", G_CALLBACK(ButtonReleased), this);
    g_signal_connect(client_, "motion-notify-event", G_CALLBACK(Moved), this);
    g_signal_connect(client_, "scroll-event", G_CALLBACK(Scrolled), this);
    g_signal_connect(client_, "grab-broken-event", G_CALLBACK(GrabBroken), this);
    g_signal_connect(client_, "grab-notify", G_CALLBACK(GrabNotified), this);
    g_signal_connect(client_, "size-allocate", G_CALLBACK(Allocated), this);
}

Gtk2Window::~Gtk2Window() {
    // No signal may reach the host once it is going.
    g_signal_handlers_disconnect_matched(window_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                         this);
    g_signal_handlers_disconnect_matched(client_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                         this);
    gtk_widget_destroy(window_);
    g_object_unref(window_);
}

void Gtk2Window::SetBackground(TGraphicsColor color) {
    GdkColor gdkColor = ToGdkColor(color);
    const GdkColor* background = color == clDefault ? nullptr : &gdkColor;
    for (GtkStateType state : kBackgroundStates) {
        gtk_widget_modify_bg(window_, state, background);
        gtk_widget_modify_bg(client_, state, background);
    }
}

void Gtk2Window::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    ApplyCursor();
}

// The window cannot be resized by the user, so GTK holds it to the size
// its client area asks for.
void Gtk2Window::SetSize(TSize size) {
    gtk_widget_set_size_request(client_, size.Width, size.Height);
}

void Gtk2Window::Invalidate(const TRect& area) {
    gtk_widget_queue_draw_area(client_, area.Left, area.Top, area.Right - area.Left,
                               area.Bottom - area.Top);
}

void Gtk2Window::Show() {
    // The texts are fitted: from now on they are drawn, on the widget's own
    // font map, and the sizes tried on the way are given back.
    layouts_.Clear();
    context_.EndFitting();
    gtk_widget_realize(window_);
    ApplyBorderStyle();
    gtk_widget_show(window_);
    if (fullScreen_) gtk_window_fullscreen(GTK_WINDOW(window_));
}

void Gtk2Window::Hide() {
    gtk_widget_hide(window_);
}

void Gtk2Window::BringToFront() {
    gtk_window_present(GTK_WINDOW(window_));
}

void Gtk2Window::ApplyBorderStyle() {
    GdkWindow* gdkWindow = gtk_widget_get_window(window_);
    if (!borderless_ || gdkWindow == nullptr) return;
    gdk_window_set_decorations(gdkWindow, static_cast<GdkWMDecoration>(0));
    gdk_window_set_functions(
        gdkWindow, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_RESIZE | GDK_FUNC_CLOSE));
}

void Gtk2Window::ApplyCursor() {
    GdkWindow* clientWindow = gtk_widget_get_window(client_);
    if (clientWindow == nullptr) return;
    gdk_window_set_cursor(clientWindow, cursor_ == crNone ? invisibleCursor_ : nullptr);
}

void Gtk2Window::WindowRealized(GtkWidget*, Gtk2Window* self) {
    self->ApplyBorderStyle();
}

// The cursor may have been chosen before the client area had a GDK window.
void Gtk2Window::ClientRealized(GtkWidget*, Gtk2Window* self) {
    self->ApplyCursor();
}

void Gtk2Window::ClientStyleSet(GtkWidget*, GtkStyle*, Gtk2Window* self) {
    self->layouts_.Clear();
}

gboolean Gtk2Window::Exposed(GtkWidget* widget, GdkEventExpose* event, Gtk2Window* self) {
    cairo_t* cairo = gdk_cairo_create(gtk_widget_get_window(widget));
    gdk_cairo_region(cairo, event->region);
    cairo_clip(cairo);
    {
        PangoPainter painter(cairo, self->layouts_,
                             gtk_widget_get_style(widget)->text[GTK_STATE_NORMAL]);
        const GdkRectangle& area = event->area;
        self->host_.PaintClient(painter,
                                {area.x, area.y, area.x + area.width, area.y + area.height});
    }
    cairo_destroy(cairo);
    return TRUE;
}

gboolean Gtk2Window::ButtonPressed(GtkWidget*, GdkEventButton* event, Gtk2Window* self) {
    // A double or triple click also sends a plain press for each click,
    // which is all the toolkit counts.
    if (event->type != GDK_BUTTON_PRESS) return TRUE;
    self->host_.PointerPressed(ToMouseButton(event->button), ToPoint(event->x, event->y),
                               ToShiftState(event->state));
    return TRUE;
}

gboolean Gtk2Window::ButtonReleased(GtkWidget*, GdkEventButton* event, Gtk2Window* self) {
    self->host_.PointerReleased(ToMouseButton(event->button), ToPoint(event->x, event->y),
                                ToShiftState(event->state));
    return TRUE;
}

gboolean Gtk2Window::Moved(GtkWidget*, GdkEventMotion* event, Gtk2Window* self) {
    self->host_.PointerMoved(ToPoint(event->x, event->y), ToShiftState(event->state));
    return TRUE;
}

gboolean Gtk2Window::Scrolled(GtkWidget*, GdkEventScroll* event, Gtk2Window* self) {
    ScrollDirection direction = ScrollDirection::Up;
    switch (event->direction) {
        case GDK_SCROLL_UP:
            direction = ScrollDirection::Up;
            break;
        case GDK_SCROLL_DOWN:
            direction = ScrollDirection::Down;
            break;
        case GDK_SCROLL_LEFT:
            direction = ScrollDirection::Left;
            break;
        case GDK_SCROLL_RIGHT:
            direction = ScrollDirection::Right;
            break;
    }
    self->host_.WheelTurned(direction, ToPoint(event->x, event->y), ToShiftState(event->state));
    // Left unhandled: nothing around the client area reacts to it.
    return FALSE;
}

// Another grab, of this program or another client, took the pointer that
// a press on the client area held.
gboolean Gtk2Window::GrabBroken(GtkWidget*, GdkEventGrabBroken*, Gtk2Window* self) {
    self->host_.PointerGrabLost();
    return FALSE;
}

// A modal dialog, such as the error box, took GTK's grab: the client area
// gets no pointer events, the release of a held button included, until
// it is closed.
void Gtk2Window::GrabNotified(GtkWidget*, gboolean wasGrabbed, Gtk2Window* self) {
    if (!wasGrabbed) self->host_.PointerGrabLost();
}

void Gtk2Window::Allocated(GtkWidget*, GtkAllocation* allocation, Gtk2Window* self) {
    self->host_.ClientResized({allocation->width, allocation->height});
}

gboolean Gtk2Window::DeleteRequested(GtkWidget*, GdkEvent*, Gtk2Window* self) {
    self->host_.CloseRequested();
    // The toolkit decides what closing means; GTK must not destroy the window.
    return TRUE;
}
