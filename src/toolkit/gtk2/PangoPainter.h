// Draws label texts with Pango and Cairo during one expose of a window.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

#include "toolkit/WidgetSet.h"
#include "toolkit/gtk2/LayoutCache.h"

class PangoPainter final : public Painter {
  public:
    // The default colour stands in for clDefault.
    PangoPainter(cairo_t* cairo, LayoutCache& layouts, GdkColor defaultColor)
        : cairo_(cairo), layouts_(layouts), defaultColor_(defaultColor) {}
    PangoPainter(const PangoPainter&) = delete;
    PangoPainter& operator=(const PangoPainter&) = delete;

    void DrawText(TPoint origin, const TRect& clip, std::int32_t fontHeight, TGraphicsColor color,
                  std::string_view text) override;

  private:
    cairo_t* cairo_;
    LayoutCache& layouts_;
    GdkColor defaultColor_;
};
