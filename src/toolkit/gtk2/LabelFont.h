// The font that labels are drawn and measured in: the family that GTK gives
// a plain widget under the current theme, normal weight, upright, at an em
// of a given number of pixels.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

class LabelFont {
  public:
    // The family and default size are read from the widget's style on first use.
    explicit LabelFont(GtkWidget* widget) : widget_(widget) {}
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    // An em of |fontHeight| pixels, whatever its sign; 0 is the theme's size.
    // The description stays valid until the next call.
    const PangoFontDescription* At(std::int32_t fontHeight);

  private:
    GtkWidget* widget_;
    PangoFontDescription* themeFont_ = nullptr;
    PangoFontDescription* sized_ = nullptr;
};
