/*
 * Measures text for the end-to-end tests in GTK's default font family, using one toplevel window
 * that is never shown. Each measurement builds a fresh single-paragraph layout at an absolute
 * pixel size and frees it again. Line heights come from the font's metrics. text_measure_open must
 * run first, because every other function reads the window it creates.
 */
#include "PangoTextMeasure.h"

#include <gtk/gtk.h>
#include <stdlib.h>

/* A plain widget of the default screen: its style names the theme's
 * default font, and its Pango context carries the screen's font options,
 * which decide hinting and so the metrics. */
static GtkWidget* plainWidget;

void text_measure_open(void) {
    plainWidget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
}

const char* font_family(void) {
    return pango_font_description_get_family(gtk_widget_get_style(plainWidget)->font_desc);
}

static PangoFontDescription* font_for_height(int fontHeight) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, font_family());
    pango_font_description_set_weight(font, PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, PANGO_STYLE_NORMAL);
    /* The sign of the height is dropped, so -24 and 24 both give a font 24 pixels tall; absolute
       size means pixels rather than points, in Pango units. */
    pango_font_description_set_absolute_size(font, abs(fontHeight) * PANGO_SCALE);
    return font;
}

static PangoLayout* one_line(const char* text, int fontHeight) {
    PangoLayout* layout = gtk_widget_create_pango_layout(plainWidget, text);
    PangoFontDescription* font = font_for_height(fontHeight);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    /* Line breaks in the text do not start new paragraphs, so the result is always measured as a
       single line. */
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    return layout;
}

static void logical_size(const char* text, int fontHeight, int* width, int* height) {
    PangoLayout* layout = one_line(text, fontHeight);
    /* Either output may be NULL; text_width and text_height each ask for one. */
    pango_layout_get_pixel_size(layout, width, height);
    g_object_unref(layout);
}

int text_width(const char* text, int fontHeight) {
    int width = 0;
    logical_size(text, fontHeight, &width, NULL);
    return width;
}

int text_height(const char* text, int fontHeight) {
    int height = 0;
    logical_size(text, fontHeight, NULL, &height);
    return height;
}

int font_line_height(int fontHeight) {
    PangoContext* context = gtk_widget_get_pango_context(plainWidget);
    PangoFontDescription* font = font_for_height(fontHeight);
    PangoFontMetrics* metrics =
        pango_context_get_metrics(context, font, pango_context_get_language(context));
    /* Ascent and descent are each truncated before adding, as the clock's own measurer does, using
       the context's language for the metrics. */
    int height = pango_font_metrics_get_ascent(metrics) / PANGO_SCALE +
                 pango_font_metrics_get_descent(metrics) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    pango_font_description_free(font);
    return height;
}

PixelRect text_ink(const char* text, int fontHeight) {
    PangoLayout* layout = one_line(text, fontHeight);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, NULL);
    g_object_unref(layout);
    /* The ink may begin left of or above the layout's origin, giving a negative x or y; callers
       clip it. */
    return (PixelRect){ink.x, ink.y, ink.width, ink.height};
}
