// The Pango context in which a window's texts are laid out. Until the
// window is first shown its texts are only measured, and fitting the type
// to the screen tries dozens of sizes; those measurements are made on a
// font map of their own, so that every font tried can be given back, with
// the heap it took, once the window is shown. Both font maps realise a
// font alike, so a text measures the same on either.
#pragma once

#include <gtk/gtk.h>

class TextContext {
  public:
    explicit TextContext(GtkWidget* widget) : widget_(widget) {}
    ~TextContext();
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    // The fitting context while the window has not been shown, the
    // widget's own afterwards.
    PangoContext* Get();
    // Drops the fitting context and every font loaded on it. Layouts made
    // in it must be gone already.
    void EndFitting();

  private:
    GtkWidget* widget_;
    PangoContext* fitting_ = nullptr;
    bool fitted_ = false;
};
