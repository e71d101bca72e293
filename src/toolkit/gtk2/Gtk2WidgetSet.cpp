#include "toolkit/gtk2/Gtk2WidgetSet.h"

#include <algorithm>

#include "toolkit/gtk2/Gtk2Window.h"
#include "toolkit/gtk2/IconGroup.h"

namespace {

constexpr int kCursorSize = 32;

// A pointer image in which every pixel is transparent: GDK has no stock
// cursor that shows nothing.
GdkCursor* NewInvisibleCursor() {
    GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, kCursorSize, kCursorSize);
    gdk_pixbuf_fill(image, 0x00000000);
    GdkCursor* cursor = gdk_cursor_new_from_pixbuf(gdk_display_get_default(), image, 0, 0);
    g_object_unref(image);
    return cursor;
}

GdkPixbuf* PixbufFromPng(std::span<const std::uint8_t> png) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (loader == nullptr) return nullptr;
    gboolean written = gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr);
    gboolean closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf != nullptr) g_object_ref(pixbuf);
    g_object_unref(loader);
    return pixbuf;
}

GdkPixbuf* PixbufFromBitmap(std::span<const std::uint8_t> bitmap) {
    std::optional<RgbaImage> image = DecodeIconBitmap(bitmap);
    if (!image) return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image->width, image->height);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    std::size_t rowBytes = static_cast<std::size_t>(image->width) * 4;
    for (std::int32_t row = 0; row < image->height; ++row)
        std::copy_n(image->pixels.data() + rowBytes * row, rowBytes, pixels + stride * row);
    return pixbuf;
}

}  // namespace

Gtk2WidgetSet::Gtk2WidgetSet(int& argc, char**& argv) {
    gtk_set_locale();
    gtk_init(&argc, &argv);
}

Gtk2WidgetSet::~Gtk2WidgetSet() {
    while (!timers_.empty()) StopTimer(*timers_.begin());
    if (invisibleCursor_ != nullptr) gdk_cursor_unref(invisibleCursor_);
}

ScreenDimensions Gtk2WidgetSet::MeasureScreen() {
    return {{gdk_screen_width(), gdk_screen_height()},
            {gdk_screen_width_mm(), gdk_screen_height_mm()}};
}

TSize Gtk2WidgetSet::FirstMonitorSize() {
    GdkRectangle monitor{};
    gdk_screen_get_monitor_geometry(gdk_screen_get_default(), 0, &monitor);
    return {monitor.width, monitor.height};
}

void Gtk2WidgetSet::SetApplicationIcon(std::span<const std::uint8_t> iconGroup) {
    GList* images = nullptr;
    for (const IconEntry& entry : ParseIconGroup(iconGroup)) {
        GdkPixbuf* image = entry.png ? PixbufFromPng(entry.data) : PixbufFromBitmap(entry.data);
        if (image != nullptr) images = g_list_append(images, image);
    }
    gtk_window_set_default_icon_list(images);
    g_list_free_full(images, g_object_unref);
}

std::unique_ptr<NativeWindow> Gtk2WidgetSet::CreateWindow(WindowHost& host,
                                                          const WindowStyle& style) {
    if (invisibleCursor_ == nullptr) invisibleCursor_ = NewInvisibleCursor();
    return std::make_unique<Gtk2Window>(host, style, invisibleCursor_);
}

TimerId Gtk2WidgetSet::StartTimer(std::uint32_t intervalMs, std::function<void()> expired) {
    auto* callback = new std::function<void()>(std::move(expired));
    // GLib schedules each expiry from the end of the last dispatch, so
    // expiries missed while the loop was busy are dropped, not queued.
    TimerId id =
        g_timeout_add_full(G_PRIORITY_DEFAULT, intervalMs, TimerExpired, callback, TimerRemoved);
    timers_.insert(id);
    return id;
}

void Gtk2WidgetSet::StopTimer(TimerId id) {
    if (timers_.erase(id) == 0) return;
    // GLib frees the callback once it is no longer running, so a handler
    // may stop its own timer.
    g_source_remove(id);
}

gboolean Gtk2WidgetSet::TimerExpired(gpointer expired) {
    (*static_cast<std::function<void()>*>(expired))();
    return TRUE;
}

void Gtk2WidgetSet::TimerRemoved(gpointer expired) {
    delete static_cast<std::function<void()>*>(expired);
}

void Gtk2WidgetSet::HandleEvents() {
    // One iteration dispatches every source that is ready at its priority.
    g_main_context_iteration(nullptr, TRUE);
}

ErrorBoxAnswer Gtk2WidgetSet::ShowErrorBox(std::string_view title, std::string_view text) {
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                               GTK_BUTTONS_NONE, nullptr);
    std::string titleText(title);
    gtk_window_set_title(GTK_WINDOW(dialog), titleText.c_str());
    // Escaped, so that the message shows literally whatever it holds.
    gchar* markup = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
    gtk_message_dialog_set_markup(GTK_MESSAGE_DIALOG(dialog), markup);
    g_free(markup);
    gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
    GtkWidget* ok = gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_OK, GTK_RESPONSE_OK);
    // GTK 2's button row lays buttons out in the order they were added;
    // OK is to stand left of Cancel.
    gtk_box_reorder_child(GTK_BOX(gtk_dialog_get_action_area(GTK_DIALOG(dialog))), ok, 0);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    // Escape and the window manager's close answer with no button: Cancel.
    return response == GTK_RESPONSE_OK ? ErrorBoxAnswer::Ok : ErrorBoxAnswer::Cancel;
}

std::string Gtk2WidgetSet::ToUtf8(std::string_view message) {
    if (g_utf8_validate(message.data(), static_cast<gssize>(message.size()), nullptr))
        return std::string(message);
    gchar* converted = g_locale_to_utf8(message.data(), static_cast<gssize>(message.size()),
                                        nullptr, nullptr, nullptr);
    if (converted == nullptr) {
        // Neither UTF-8 nor the locale's charset: GTK shows no invalid text
        // at all, so the bad bytes are replaced rather than the message lost.
        converted = g_utf8_make_valid(message.data(), static_cast<gssize>(message.size()));
    }
    std::string result(converted);
    g_free(converted);
    return result;
}
