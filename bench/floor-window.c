/*
 * Builds the window both floors share, then lays it out and runs it. floor_window_create makes the
 * window, its fixed container and four labels; the caller then sizes each label with
 * floor_set_type. floor_window_run measures the labels as they stand, so it must come after the
 * type is set, places them from those sizes and enters the GTK main loop.
 */
#include "floor-window.h"

#include <time.h>

/* GdkColor channels are 16-bit, so 257 spreads the 8-bit 64 into both bytes: 64 * 257 = 16448. */
#define GREY (64 * 257)

static GtkWidget* add_label(GtkWidget* fixed, const char* text) {
    GtkWidget* label = gtk_label_new(text);
    gtk_fixed_put(GTK_FIXED(fixed), label, 0, 0);
    return label;
}

void floor_window_create(struct floor_window* floor, const char* title) {
    GdkScreen* screen = gdk_screen_get_default();
    floor->width = gdk_screen_get_width(screen);
    floor->height = gdk_screen_get_height(screen);

    floor->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(floor->window), title);
    gtk_window_set_decorated(GTK_WINDOW(floor->window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(floor->window), floor->width, floor->height);
    GdkColor grey = {0, GREY, GREY, GREY};
    gtk_widget_modify_bg(floor->window, GTK_STATE_NORMAL, &grey);
    g_signal_connect(floor->window, "delete-event", G_CALLBACK(gtk_main_quit), NULL);
    floor->fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(floor->window), floor->fixed);

    time_t now = time(NULL);
    struct tm local;
    char date[32];
    char day[32];
    localtime_r(&now, &local);
    strftime(date, sizeof date, "%Y-%b-%d", &local);
    strftime(day, sizeof day, "%A", &local);
    /* These texts and the date are what floor_window_run measures to place the labels; the tick
       rewrites the time texts afterwards. */
    floor->hours_minutes = add_label(floor->fixed, "88:88");
    floor->seconds = add_label(floor->fixed, " 88");
    floor->weekday = add_label(floor->fixed, day);
    floor->calendar_date = add_label(floor->fixed, date);
}

void floor_set_type(GtkWidget* label, int pixels) {
    PangoFontDescription* font =
        pango_font_description_copy(gtk_widget_get_style(label)->font_desc);
    /* The absolute size is in Pango units, hence the multiplication by PANGO_SCALE. */
    pango_font_description_set_absolute_size(font, (double)pixels * PANGO_SCALE);
    gtk_widget_modify_font(label, font);
    pango_font_description_free(font);
}

static GtkRequisition size_of(GtkWidget* label) {
    GtkRequisition size;
    gtk_widget_size_request(label, &size);
    return size;
}

void floor_window_run(struct floor_window* floor, GSourceFunc tick) {
    GtkFixed* fixed = GTK_FIXED(floor->fixed);
    GtkRequisition hm = size_of(floor->hours_minutes);
    GtkRequisition ss = size_of(floor->seconds);
    GtkRequisition wd = size_of(floor->weekday);
    GtkRequisition cd = size_of(floor->calendar_date);
    /* The two time labels are centred as one pair, and seconds share the bottom edge 8 +
       hm.height; a 1920-pixel screen with widths 1000 and 400 gives left 260. */
    int left = (floor->width - hm.width - ss.width) / 2;
    gtk_fixed_move(fixed, floor->hours_minutes, left, 8);
    gtk_fixed_move(fixed, floor->seconds, left + hm.width, 8 + hm.height - ss.height);
    gtk_fixed_move(fixed, floor->calendar_date, (floor->width - cd.width) / 2,
                   floor->height - 10 - cd.height);
    /* The weekday sits 10 pixels above the date, which sits 10 above the bottom. */
    gtk_fixed_move(fixed, floor->weekday, (floor->width - wd.width) / 2,
                   floor->height - 20 - cd.height - wd.height);

    /* The first timeout fires only after 100 ms, so this call sets the texts before the window is
       shown. */
    tick(NULL);
    g_timeout_add(100, tick, NULL);
    gtk_widget_show_all(floor->window);
    gtk_window_fullscreen(GTK_WINDOW(floor->window));
    gtk_main();
}
