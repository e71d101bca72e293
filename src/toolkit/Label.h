// A one-line text drawn by its window: no native window and no background
// of its own. It sizes itself to its caption in its font.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/Control.h"
#include "toolkit/Font.h"

class TLabel;

// The label's drawing surface, as far as the clock measures on it.
class TCanvas {
  public:
    explicit TCanvas(TLabel& label) : label_(label) {}
    // Height of the text's one-line logical extent in the label's font.
    std::int32_t TextHeight(std::string_view text) const;

  private:
    TLabel& label_;
};

class TLabel : public TControl {
  public:
    // A label owned by a window is one of the window's labels from now on,
    // in the order of creation.
    explicit TLabel(TComponent* owner);
    ~TLabel() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    TCanvas& Canvas() { return canvas_; }

    // A repaint request: marks the label's rectangle for the next paint,
    // when the window is on its way to the screen; otherwise nothing.
    void Invalidate();

    // Sizes the label to its caption now, or, while its window is not
    // visible, remembers to do so when the window is shown.
    void AdjustSize();
    void ApplyPendingSize();
    bool SizePending() const { return sizePending_; }

    void Paint(class Painter& painter) const;

    void ReadProperty(std::string_view name, const LayoutValue& value,
                      const MethodResolver& methods) override;

  protected:
    void BoundsChanged(const TRect& oldBounds) override;

  private:
    TForm* Form() const;
    // A caption or font change: a new size, and the text repainted.
    void ContentChanged();

    std::string caption_;
    TFont font_;
    TCanvas canvas_;
    bool sizePending_ = false;
};
