// A second floor, closer to the clock's own work: the design of
// gtk2-floor.c (one undecorated full-screen window, four stock labels in a
// fixed container, a 100 ms timeout), but with the type fitted by the
// clock's growing loop: from an em of 70 pixels the hours-and-minutes
// label's size goes down 3 points at a time, the em following at the
// screen's resolution, until "88" in its font is taller than 7/20 of the
// screen; the other labels take 5/7 of that size, or the same. So its
// start-up and its font caches compare with the clock's. A new second sets
// the seconds text; the hours-and-minutes, date and weekday texts are set
// only when they change.
#include <gtk/gtk.h>
#include <math.h>
#include <string.h>
#include <time.h>

#define GREY (64 * 257)

static GtkWidget* hours_minutes;
static GtkWidget* seconds;
static GtkWidget* weekday;
static GtkWidget* calendar_date;
static time_t last_shown = -1;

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

static void set_type(GtkWidget* label, int pixels) {
    PangoFontDescription* font =
        pango_font_description_copy(gtk_widget_get_style(label)->font_desc);
    pango_font_description_set_absolute_size(font, (double)pixels * PANGO_SCALE);
    gtk_widget_modify_font(label, font);
    pango_font_description_free(font);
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

static GtkWidget* add_label(GtkWidget* fixed, const char* text) {
    GtkWidget* label = gtk_label_new(text);
    gtk_fixed_put(GTK_FIXED(fixed), label, 0, 0);
    return label;
}

static GtkRequisition size_of(GtkWidget* label) {
    GtkRequisition size;
    gtk_widget_size_request(label, &size);
    return size;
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
    set_if_changed(hours_minutes, "%H:%M", &local);
    strftime(text, sizeof text, " %S", &local);
    gtk_label_set_text(GTK_LABEL(seconds), text);
    set_if_changed(calendar_date, "%Y-%b-%d", &local);
    set_if_changed(weekday, "%A", &local);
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
    GdkScreen* screen = gdk_screen_get_default();
    int width = gdk_screen_get_width(screen);
    int height = gdk_screen_get_height(screen);
    int resolution = screen_resolution(screen);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "GtkLoopFloor");
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    GdkColor grey = {0, GREY, GREY, GREY};
    gtk_widget_modify_bg(window, GTK_STATE_NORMAL, &grey);
    g_signal_connect(window, "delete-event", G_CALLBACK(gtk_main_quit), NULL);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(window), fixed);

    time_t now = time(NULL);
    struct tm local;
    char date[32];
    char day[32];
    localtime_r(&now, &local);
    strftime(date, sizeof date, "%Y-%b-%d", &local);
    strftime(day, sizeof day, "%A", &local);

    hours_minutes = add_label(fixed, "88:88");
    seconds = add_label(fixed, " 88");
    weekday = add_label(fixed, day);
    calendar_date = add_label(fixed, date);
    int fitted = grow_to_threshold(window, resolution, height);
    set_type(hours_minutes, em_of(fitted, resolution));
    set_type(seconds, em_of(fitted * 5 / 7, resolution));
    set_type(weekday, em_of(fitted, resolution));
    set_type(calendar_date, em_of(fitted * 5 / 7, resolution));

    GtkRequisition hm = size_of(hours_minutes);
    GtkRequisition ss = size_of(seconds);
    GtkRequisition wd = size_of(weekday);
    GtkRequisition cd = size_of(calendar_date);
    int left = (width - hm.width - ss.width) / 2;
    gtk_fixed_move(GTK_FIXED(fixed), hours_minutes, left, 8);
    gtk_fixed_move(GTK_FIXED(fixed), seconds, left + hm.width, 8 + hm.height - ss.height);
    gtk_fixed_move(GTK_FIXED(fixed), calendar_date, (width - cd.width) / 2,
                   height - 10 - cd.height);
    gtk_fixed_move(GTK_FIXED(fixed), weekday, (width - wd.width) / 2,
                   height - 20 - cd.height - wd.height);

    loop_floor_tick(NULL);
    g_timeout_add(100, loop_floor_tick, NULL);
    gtk_widget_show_all(window);
    gtk_window_fullscreen(GTK_WINDOW(window));
    gtk_main();
    return 0;
}
