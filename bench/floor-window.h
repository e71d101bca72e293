// The window both floors share: one undecorated full-screen window of the
// screen's size on the clock's grey, four stock labels in a fixed container
// placed as the clock places its texts, and a 100 ms timeout.
#pragma once

#include <gtk/gtk.h>

struct floor_window {
    GtkWidget* window;
    GtkWidget* fixed;
    GtkWidget* hours_minutes;
    GtkWidget* seconds;
    GtkWidget* weekday;
    GtkWidget* calendar_date;
    int width;
    int height;
};

// The window with its four labels holding "88:88", " 88" and the date and
// weekday of now, in the style's font; nothing shown yet.
void floor_window_create(struct floor_window* floor, const char* title);
// Type of an em of that many pixels for one label.
void floor_set_type(GtkWidget* label, int pixels);
// Places the labels for their present texts and type, runs the tick once,
// then every 100 ms, shows the window full screen and runs the main loop.
void floor_window_run(struct floor_window* floor, GSourceFunc tick);
