#include "toolkit/gtk2/PangoPainter.h"

PangoPainter::PangoPainter(GtkWidget* widget, cairo_t* cairo, LabelFont& font,
                           GdkColor defaultColor)
    : cairo_(cairo),
      font_(font),
      defaultColor_(defaultColor),
      // The widget's own Pango context, so that texts are drawn exactly as
      // they were measured.
      layout_(gtk_widget_create_pango_layout(widget, nullptr)) {
    pango_layout_set_single_paragraph_mode(layout_, TRUE);
}

PangoPainter::~PangoPainter() {
    g_object_unref(layout_);
}

void PangoPainter::DrawText(TPoint origin, const TRect& clip, std::int32_t fontHeight,
                            TGraphicsColor color, std::string_view text) {
    cairo_save(cairo_);
    cairo_rectangle(cairo_, clip.Left, clip.Top, clip.Right - clip.Left, clip.Bottom - clip.Top);
    cairo_clip(cairo_);
    if (color == clDefault) {
        gdk_cairo_set_source_color(cairo_, &defaultColor_);
    } else {
        cairo_set_source_rgb(cairo_, (color & 0xFF) / 255.0, (color >> 8 & 0xFF) / 255.0,
                             (color >> 16 & 0xFF) / 255.0);
    }
    pango_layout_set_font_description(layout_, font_.At(fontHeight));
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    cairo_move_to(cairo_, origin.X, origin.Y);
    pango_cairo_show_layout(cairo_, layout_);
    cairo_restore(cairo_);
}
