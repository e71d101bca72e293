#include "toolkit/gtk2/TextContext.h"

#include <malloc.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace {

void DropFontMapOf(PangoContext* context) {
    // The map's caches hold the fonts, and the fonts hold the map: only a
    // shutdown breaks the circle.
    pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(pango_context_get_font_map(context)));
    g_object_unref(context);
}

}  // namespace

TextContext::~TextContext() {
    if (fitting_ != nullptr) DropFontMapOf(fitting_);
}

PangoContext* TextContext::Get() {
    if (fitted_) return gtk_widget_get_pango_context(widget_);
    if (fitting_ == nullptr) {
        // The widget's settings (resolution, font options, language), on a
        // font map of its own.
        fitting_ = gtk_widget_create_pango_context(widget_);
        PangoFontMap* fontMap = pango_cairo_font_map_new();
        pango_context_set_font_map(fitting_, fontMap);
        g_object_unref(fontMap);
    }
    return fitting_;
}

void TextContext::EndFitting() {
    fitted_ = true;
    if (fitting_ == nullptr) return;
    DropFontMapOf(fitting_);
    fitting_ = nullptr;
    // The fonts were spread over the heap among longer-lived blocks; give
    // back the pages they emptied.
    malloc_trim(0);
}
