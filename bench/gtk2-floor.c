// The cost floor of a four-text clock built from GTK 2's stock parts: one
// undecorated full-screen window, four labels in a fixed container with
// type fitted to the screen as the clock fits its own, and a 100 ms timeout
// that rewrites the hours-and-minutes and seconds texts whenever time()
// moves on. The benchmark holds the clock against it.
#include <gtk/gtk.h>
#include <time.h>

#define GREY (64 * 257)

static GtkWidget* hours_minutes;
static GtkWidget* seconds;
static time_t last_shown = -1;

static void set_type(GtkWidget* label, int pixels) {
    PangoFontDescription* font =
        pango_font_description_copy(gtk_widget_get_style(label)->font_desc);
    pango_font_description_set_absolute_size(font, (double)pixels * PANGO_SCALE);
    gtk_widget_modify_font(label, font);
    pango_font_description_free(font);
}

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

static GtkWidget* add_label(GtkWidget* fixed, const char* text, int pixels) {
    GtkWidget* label = gtk_label_new(text);
    set_type(label, pixels);
    gtk_fixed_put(GTK_FIXED(fixed), label, 0, 0);
    return label;
}

static GtkRequisition size_of(GtkWidget* label) {
    GtkRequisition size;
    gtk_widget_size_request(label, &size);
    return size;
}

static void show_time(time_t now) {
    struct tm local;
    char text[16];
    localtime_r(&now, &local);
    strftime(text, sizeof text, "%H:%M", &local);
    gtk_label_set_text(GTK_LABEL(hours_minutes), text);
    strftime(text, sizeof text, " %S", &local);
    gtk_label_set_text(GTK_LABEL(seconds), text);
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
    int width = gdk_screen_get_width(gdk_screen_get_default());
    int height = gdk_screen_get_height(gdk_screen_get_default());

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "GtkFloor");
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

    int em = fitted_em(window, height);
    hours_minutes = add_label(fixed, "88:88", em);
    seconds = add_label(fixed, " 88", em * 5 / 7);
    GtkWidget* weekday = add_label(fixed, day, em);
    GtkWidget* calendar_date = add_label(fixed, date, em * 5 / 7);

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

    floor_tick(NULL);
    g_timeout_add(100, floor_tick, NULL);
    gtk_widget_show_all(window);
    gtk_window_fullscreen(GTK_WINDOW(window));
    gtk_main();
    return 0;
}
