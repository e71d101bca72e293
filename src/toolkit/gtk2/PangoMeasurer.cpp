#include "toolkit/gtk2/PangoMeasurer.h"

PangoMeasurer::~PangoMeasurer() {
    if (layout_ != nullptr) g_object_unref(layout_);
}

TSize PangoMeasurer::TextExtent(std::int32_t fontHeight, std::string_view text) {
    if (layout_ == nullptr) {
        layout_ = gtk_widget_create_pango_layout(widget_, nullptr);
        pango_layout_set_single_paragraph_mode(layout_, TRUE);
    }
    pango_layout_set_font_description(layout_, font_.At(fontHeight));
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout_, &width, &height);
    return {width, height};
}

std::int32_t PangoMeasurer::LineHeight(std::int32_t fontHeight) {
    auto known = lineHeights_.find(fontHeight);
    if (known != lineHeights_.end()) return known->second;
    PangoFontMetrics* metrics = pango_context_get_metrics(gtk_widget_get_pango_context(widget_),
                                                          font_.At(fontHeight), nullptr);
    std::int32_t height = pango_font_metrics_get_ascent(metrics) / PANGO_SCALE +
                          pango_font_metrics_get_descent(metrics) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    lineHeights_.emplace(fontHeight, height);
    return height;
}
