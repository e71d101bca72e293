// A second floor, closer to the clock's own work: the design of
// gtk2-floor.c, but with the type fitted by the clock's growing loop: from
// an em of 70 pixels the hours-and-minutes size goes down 3 points at a
// time, the em following at the screen's resolution, until "88" in its font
// is taller than 7/20 of the screen; the other labels take 5/7 of that
// size, or the same. So its start-up and its font caches compare with the
// clock's. A new second sets the seconds text; the hours-and-minutes, date
// and weekday texts are set only when they change.
//
// With --same-work, every new second also asks for both time labels to be
// redrawn, as the clock does whether or not their text changed: the floor
// for the clock's paint work, not just its text changes.
#include <gtk/gtk.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "floor-window.h"

static struct floor_window shown;
static time_t last_shown = -1;
static gboolean same_work = FALSE;

// Pixels per inch of the screen's height, halves to even.
static int screen_resolution(GdkScreen* screen) {
    int millimetres = gdk_screen_get_height_mm(screen);
    if (millimetres <= 0) return 300;
    return (int)nearbyint(gdk_screen_get_height(screen) / (millimetres / 25.4));
}

// The em, in pixels, of a size in points (negative) at the resolution.
static int em_of(int points, int resolution) {
    return abs((int)lround((double)points * resolution / 72.0));
}

// The height of "88" in the font of the widget's style at an em of pixels.
static int text_height(GtkWidget* widget, int pixels) {
    PangoFontDescription* font =
        pango_font_description_copy(gtk_widget_get_style(widget)->font_desc);
    pango_font_description_set_absolute_size(font, (double)pixels * PANGO_SCALE);
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, "88");
    pango_layout_set_font_description(layout, font);
    int height = 0;
    pango_layout_get_pixel_size(layout, NULL, &height);
    g_object_unref(layout);
    pango_font_description_free(font);
    return height;
}

// The growing loop: the fitted size in points.
static int grow_to_threshold(GtkWidget* window, int resolution, int screen_height) {
    int points = -53;  // an em of 70 pixels at 96 pixels per inch
    do {
        points -= 3;
    } while (text_height(window, em_of(points, resolution)) <= screen_height * 7 / 20);
    return points;
}

static void set_if_changed(GtkWidget* label, const char* format, const struct tm* local) {
    char text[32];
    strftime(text, sizeof text, format, local);
    if (strcmp(text, gtk_label_get_text(GTK_LABEL(label))) != 0)
        gtk_label_set_text(GTK_LABEL(label), text);
}

static void show_time(time_t now) {
    struct tm local;
    char text[16];
    localtime_r(&now, &local);
    set_if_changed(shown.hours_minutes, "%H:%M", &local);
    strftime(text, sizeof text, " %S", &local);
    gtk_label_set_text(GTK_LABEL(shown.seconds), text);
    set_if_changed(shown.calendar_date, "%Y-%b-%d", &local);
    set_if_changed(shown.weekday, "%A", &local);
    if (same_work) {
        gtk_widget_queue_draw(shown.hours_minutes);
        gtk_widget_queue_draw(shown.seconds);
    }
}

gboolean loop_floor_tick(gpointer unused);

gboolean loop_floor_tick(gpointer unused) {
    (void)unused;
    time_t now = time(NULL);
    if (now != last_shown) {
        last_shown = now;
        show_time(now);
    }
    return TRUE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    same_work = argc > 1 && strcmp(argv[1], "--same-work") == 0;
    floor_window_create(&shown, "GtkLoopFloor");
    int resolution = screen_resolution(gdk_screen_get_default());
    int fitted = grow_to_threshold(shown.window, resolution, shown.height);
    floor_set_type(shown.hours_minutes, em_of(fitted, resolution));
    floor_set_type(shown.seconds, em_of(fitted * 5 / 7, resolution));
    floor_set_type(shown.weekday, em_of(fitted, resolution));
    floor_set_type(shown.calendar_date, em_of(fitted * 5 / 7, resolution));
    floor_window_run(&shown, loop_floor_tick);
    return 0;
}
