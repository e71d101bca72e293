/*
 * Builds the Pango font descriptions for labels from a widget's theme font, keeping one at the
 * theme's size and one that is resized on each call.
 */
#include "toolkit/gtk2/LabelFont.h"

#include <cstdlib>

LabelFont::~LabelFont() {
    if (sized_ != nullptr) pango_font_description_free(sized_);
    if (themeFont_ != nullptr) pango_font_description_free(themeFont_);
}

const PangoFontDescription* LabelFont::At(std::int32_t fontHeight) {
    // Built once, on the first call, from the style's family and size, with weight and style set
    // to normal; later calls reuse it as it is.
    if (themeFont_ == nullptr) {
        gtk_widget_ensure_style(widget_);
        const PangoFontDescription* style = gtk_widget_get_style(widget_)->font_desc;
        themeFont_ = pango_font_description_new();
        pango_font_description_set_family(themeFont_, pango_font_description_get_family(style));
        pango_font_description_set_weight(themeFont_, PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(themeFont_, PANGO_STYLE_NORMAL);
        // The theme size is copied in the unit it was given in, points or absolute.
        if (pango_font_description_get_size_is_absolute(style))
            pango_font_description_set_absolute_size(themeFont_,
                                                     pango_font_description_get_size(style));
        else
            pango_font_description_set_size(themeFont_, pango_font_description_get_size(style));
        sized_ = pango_font_description_copy(themeFont_);
    }
    if (fontHeight == 0) return themeFont_;
    // The height is widened to 64 bits before its sign is dropped, so the lowest int32 has a
    // magnitude too; -12 and 12 both give an em of 12 pixels, 12 × PANGO_SCALE.
    pango_font_description_set_absolute_size(
        sized_, static_cast<double>(std::abs(static_cast<std::int64_t>(fontHeight))) * PANGO_SCALE);
    return sized_;
}
