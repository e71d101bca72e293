/* Works out, on the test's display and without the clock's own code, where
 * the clock's four texts must stand once its window is shown and its first
 * tick has written the real texts: the type grown until "88" stands taller
 * than 7/20 of the client height, the sizes derived from it, the labels
 * placed, then the date and the weekday centred for their real texts.
 *
 *   expected_text_placement WIDTH HEIGHT UTC SHOWN-HHMM HHMM SS DATE DAY
 *
 * UTC is 0 or 1; SHOWN-HHMM is the local "hh:mm" of the moment the window
 * is shown, the others are the texts of the first tick (SS with its blank,
 * without " utc"). Prints the font family, the resolution, the fitted size,
 * then one line per label: name, the label's rectangle (left top width
 * height), the ink of its text clipped to that rectangle and to the window
 * (left top width height), its font's Size and Height. */
#include <gtk/gtk.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "PangoTextMeasure.h"

/* A label font: Size in points and Height in pixels, tied through the
 * resolution; setting either to its current value changes nothing. */
typedef struct {
    int size;
    int height;
    int resolution;
} Font;

static int round_half_away(double value) {
    return (int)round(value);
}

static void set_size(Font* font, int size) {
    if (size == font->size) return;
    font->size = size;
    font->height = -round_half_away((double)((long long)size * font->resolution) / 72.0);
}

static void set_height(Font* font, int height) {
    if (height == font->height) return;
    font->height = height;
    font->size = -round_half_away((double)((long long)height * 72) / font->resolution);
}

typedef struct {
    const char* name;
    char caption[64];
    Font font;
    int left;
    int top;
} Label;

static int label_width(const Label* label) {
    return text_width(label->caption, label->font.height) + 1;
}

static int label_height(const Label* label) {
    return font_line_height(label->font.height) + 1;
}

static Label new_label(const char* name, const char* caption, int storedHeight, int resolution) {
    Label label = {name, "", {0, 0, resolution}, 0, 0};
    snprintf(label.caption, sizeof label.caption, "%s", caption);
    set_height(&label.font, storedHeight);
    return label;
}

/* Pixels per inch from the height the display reports, halves to even. */
static int screen_resolution(void) {
    double millimetres = gdk_screen_height_mm();
    if (millimetres <= 0) millimetres = 300;
    return (int)nearbyint(gdk_screen_height() / (millimetres / 25.4));
}

/* Drawing is clipped to the label's rectangle, and the window to its
 * client area. */
static void print_label(const Label* label, int clientWidth, int clientHeight) {
    int width = label_width(label);
    int height = label_height(label);
    PixelRect ink = text_ink(label->caption, label->font.height);
    int inkLeft = MAX(MAX(label->left + ink.x, label->left), 0);
    int inkTop = MAX(MAX(label->top + ink.y, label->top), 0);
    int inkRight = MIN(MIN(label->left + ink.x + ink.width, label->left + width), clientWidth);
    int inkBottom = MIN(MIN(label->top + ink.y + ink.height, label->top + height), clientHeight);
    printf("%s %d %d %d %d %d %d %d %d %d %d\n", label->name, label->left, label->top, width,
           height, inkLeft, inkTop, MAX(inkRight - inkLeft, 0), MAX(inkBottom - inkTop, 0),
           label->font.size, label->font.height);
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 9) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT UTC SHOWN-HHMM HHMM SS DATE DAY\n", argv[0]);
        return 2;
    }
    const int clientWidth = atoi(argv[1]);
    const int clientHeight = atoi(argv[2]);
    const int utc = atoi(argv[3]);
    text_measure_open();
    const int resolution = screen_resolution();

    Label hhmm = new_label("LabelHHMM", "23:59", 70, resolution);
    Label ss = new_label("LabelSS", "88", 52, resolution);
    Label date = new_label("LabelDate", "25-Dec-2013", 52, resolution);
    Label day = new_label("LabelDay", "Wednesday", 52, resolution);
    hhmm.top = 8;

    snprintf(hhmm.caption, sizeof hhmm.caption, "%s", argv[4]);
    int passes = 0;
    for (;;) {
        set_size(&hhmm.font, hhmm.font.size - 3);
        if (text_height("88", hhmm.font.height) > clientHeight * 7 / 20) break;
        if (++passes == 100000) {
            fprintf(stderr, "the type stops growing at Height %d\n", hhmm.font.height);
            return 1;
        }
    }
    const int fitted = hhmm.font.size;
    if (utc) {
        strcat(ss.caption, " utc");
        set_size(&hhmm.font, hhmm.font.size * 4 / 5);
    }
    set_size(&ss.font, hhmm.font.size * 5 / 7);
    set_size(&day.font, fitted);
    set_size(&date.font, fitted * 5 / 7);
    ss.top = hhmm.top + label_height(&hhmm) - label_height(&ss) * 107 / 100;
    hhmm.left = (clientWidth - (label_width(&ss) + label_width(&hhmm))) / 2;
    ss.left = hhmm.left + label_width(&hhmm);
    date.top = clientHeight - 10 - label_height(&date);
    date.left = (clientWidth - label_width(&date)) / 2;
    day.left = (clientWidth - label_width(&day)) / 2;
    day.top = date.top - 10 - label_height(&day);

    /* The first tick: every text rewritten, only the date and the weekday
     * moved. */
    snprintf(hhmm.caption, sizeof hhmm.caption, "%s", argv[5]);
    snprintf(ss.caption, sizeof ss.caption, "%s%s", argv[6], utc ? " utc" : "");
    snprintf(date.caption, sizeof date.caption, "%s", argv[7]);
    snprintf(day.caption, sizeof day.caption, "%s", argv[8]);
    date.left = (clientWidth - label_width(&date)) / 2;
    day.left = (clientWidth - label_width(&day)) / 2;

    printf("family %s\nresolution %d\nfitted %d\n", font_family(), resolution, fitted);
    print_label(&hhmm, clientWidth, clientHeight);
    print_label(&ss, clientWidth, clientHeight);
    print_label(&date, clientWidth, clientHeight);
    print_label(&day, clientWidth, clientHeight);
    return 0;
}
