/*
 * Measures a window's label texts with Pango. Extents come from layouts held by the layout cache.
 * Line heights come from the font's metrics for a size and are stored in lineHeights_, so each
 * size loads its metrics once.
 */
#include "toolkit/gtk2/PangoMeasurer.h"

TSize PangoMeasurer::TextExtent(std::int32_t fontHeight, std::string_view text) {
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layouts_.Get(fontHeight, text), &width, &height);
    return {width, height};
}

std::int32_t PangoMeasurer::LineHeight(std::int32_t fontHeight) {
    auto known = lineHeights_.find(fontHeight);
    if (known != lineHeights_.end()) return known->second;
    PangoFontMetrics* metrics =
        pango_context_get_metrics(context_.Get(), font_.At(fontHeight), nullptr);
    // Ascent and descent are each truncated to whole pixels before they are added, so an ascent of
    // 10.6 px and a descent of 3.5 px give 13.
    std::int32_t height = pango_font_metrics_get_ascent(metrics) / PANGO_SCALE +
                          pango_font_metrics_get_descent(metrics) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    lineHeights_.emplace(fontHeight, height);
    return height;
}
