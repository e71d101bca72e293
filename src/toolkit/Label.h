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
    explicit TLabel(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    TCanvas& Canvas() { return canvas_; }

    // A repaint request: marks the label's rectangle for the next paint.
    void Invalidate();

    // Size to the caption now, or when the window is shown if it is not yet.
    void AdjustSize();
    void ApplyPendingSize();

    void Paint(class Painter& painter) const;

    void ReadProperty(std::string_view name, const LayoutValue& value,
                      const MethodResolver& methods) override;

protected:
    void BoundsChanged(const TRect& oldBounds) override;

private:
    TForm* Form() const;

    std::string caption_;
    TFont font_;
    TCanvas canvas_;
    bool sizePending_ = false;
};
