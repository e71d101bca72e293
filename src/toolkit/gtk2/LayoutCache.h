// Shaped one-line layouts of the texts last measured or drawn in a window,
// so that a label repainted with an unchanged text, or drawn right after
// it was measured, is not itemised and shaped again.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/gtk2/LabelFont.h"
#include "toolkit/gtk2/TextContext.h"

class LayoutCache {
  public:
    LayoutCache(TextContext& context, LabelFont& font) : context_(context), font_(font) {}
    ~LayoutCache();
    LayoutCache(const LayoutCache&) = delete;
    LayoutCache& operator=(const LayoutCache&) = delete;

    // The layout of the text in the font of that height; valid until the
    // next call.
    PangoLayout* Get(std::int32_t fontHeight, std::string_view text);
    // Forgets every layout: they were laid out in a Pango context that is
    // replaced (the fitting one, or the widget's before a new style).
    void Clear();

  private:
    struct Entry {
        std::int32_t fontHeight;
        std::string text;
        PangoLayout* layout;
    };

    TextContext& context_;
    LabelFont& font_;
    // Most recently used first; a window shows four texts at a time.
    std::vector<Entry> entries_;
};
