// Measures one-line texts with Pango on a window's drawing surface.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <map>
#include <string_view>

#include "toolkit/WidgetSet.h"
#include "toolkit/gtk2/LabelFont.h"
#include "toolkit/gtk2/LayoutCache.h"

class PangoMeasurer final : public TextMeasurer {
  public:
    PangoMeasurer(TextContext& context, LabelFont& font, LayoutCache& layouts)
        : context_(context), font_(font), layouts_(layouts) {}
    PangoMeasurer(const PangoMeasurer&) = delete;
    PangoMeasurer& operator=(const PangoMeasurer&) = delete;

    TSize TextExtent(std::int32_t fontHeight, std::string_view text) override;
    std::int32_t LineHeight(std::int32_t fontHeight) override;

  private:
    TextContext& context_;
    LabelFont& font_;
    LayoutCache& layouts_;
    // Font metrics are costly to load and never change for a size.
    std::map<std::int32_t, std::int32_t> lineHeights_;
};
