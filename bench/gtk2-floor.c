// The cost floor of a four-text clock built from GTK 2's stock parts: one
// undecorated full-screen window, four labels in a fixed container with
// type fitted to the screen as the clock fits its own, and a 100 ms timeout
// that rewrites the hours-and-minutes and seconds texts whenever time()
// moves on. The benchmark holds the clock against it.
#include <gtk/gtk.h>
#include <time.h>

#include "floor-window.h"

static struct floor_window shown;
static time_t last_shown = -1;

// The em, in pixels, at which "88" is just taller than 7/20 of the screen:
// one measurement, scaled, since line height grows in step with the em.
static int fitted_em(GtkWidget* window, int screen_height) {
    const int probe = 100;
    PangoFontDescription* font =
        pango_font_description_copy(gtk_widget_get_style(window)->font_desc);
    pango_font_description_set_absolute_size(font, (double)probe * PANGO_SCALE);
    PangoLayout* layout = gtk_widget_create_pango_layout(window, "88");
    pango_layout_set_font_description(layout, font);
    int height = 0;
    pango_layout_get_pixel_size(layout, NULL, &height);
    g_object_unref(layout);
    pango_font_description_free(font);
    return screen_height * 7 / 20 * probe / height + 1;
}

static void show_time(time_t now) {
    struct tm local;
    char text[16];
    localtime_r(&now, &local);
    strftime(text, sizeof text, "%H:%M", &local);
    gtk_label_set_text(GTK_LABEL(shown.hours_minutes), text);
    strftime(text, sizeof text, " %S", &local);
    gtk_label_set_text(GTK_LABEL(shown.seconds), text);
}

gboolean floor_tick(gpointer unused);

gboolean floor_tick(gpointer unused) {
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
    floor_window_create(&shown, "GtkFloor");
    int em = fitted_em(shown.window, shown.height);
    floor_set_type(shown.hours_minutes, em);
    floor_set_type(shown.seconds, em * 5 / 7);
    floor_set_type(shown.weekday, em);
    floor_set_type(shown.calendar_date, em * 5 / 7);
    floor_window_run(&shown, floor_tick);
    return 0;
}
