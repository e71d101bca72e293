/*
 * Draws one label text through Cairo. The text is clipped to the label's rectangle and coloured
 * either from the default colour or from the packed colour value.
 */
#include "toolkit/gtk2/PangoPainter.h"

void PangoPainter::DrawText(TPoint origin, const TRect& clip, std::int32_t fontHeight,
                            TGraphicsColor color, std::string_view text) {
    cairo_save(cairo_);
    // Cairo takes a width and height, so a clip of Left 10, Right 50 becomes a 40-pixel-wide
    // rectangle.
    cairo_rectangle(cairo_, clip.Left, clip.Top, clip.Right - clip.Left, clip.Bottom - clip.Top);
    cairo_clip(cairo_);
    if (color == clDefault) {
        gdk_cairo_set_source_color(cairo_, &defaultColor_);
    } else {
        // The low byte is red, the next green and the third blue, each scaled from 0..255 to 0..1.
        cairo_set_source_rgb(cairo_, (color & 0xFF) / 255.0, (color >> 8 & 0xFF) / 255.0,
                             (color >> 16 & 0xFF) / 255.0);
    }
    cairo_move_to(cairo_, origin.X, origin.Y);
    // Measured with the same layouts, so texts are drawn exactly as they
    // were measured.
    pango_cairo_show_layout(cairo_, layouts_.Get(fontHeight, text));
    // This undoes the clip and the source set above, so the next label starts unclipped.
    cairo_restore(cairo_);
}
