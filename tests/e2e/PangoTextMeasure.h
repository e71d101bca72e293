/* Text measured the way a label of the clock is measured and drawn: GTK's
 * default font family at an absolute size of |height| pixels, one line of
 * Pango text on a widget of the test's display. */
#ifndef ZENTRIK_E2E_PANGO_TEXT_MEASURE_H
#define ZENTRIK_E2E_PANGO_TEXT_MEASURE_H

typedef struct {
    int x;
    int y;
    int width;
    int height;
} PixelRect;

/* Needs gtk_init first. */
void text_measure_open(void);

/* The family of GTK's default font, which every text is set in. */
const char* font_family(void);

/* Logical extent of the text, as pango_layout_get_pixel_size gives it. */
int text_width(const char* text, int fontHeight);
int text_height(const char* text, int fontHeight);

/* Ascent plus descent of the font, each in whole pixels. */
int font_line_height(int fontHeight);

/* Ink of the text, relative to the layout's top-left corner. */
PixelRect text_ink(const char* text, int fontHeight);

#endif
