#include "toolkit/Label.h"

#include <algorithm>

#include "runtime/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/Layout.h"
#include "toolkit/Screen.h"
#include "toolkit/WidgetSet.h"

std::int32_t TCanvas::TextHeight(std::string_view text) const {
    TForm* form = dynamic_cast<TForm*>(label_.Owner());
    if (form == nullptr || form->Native() == nullptr)
        throw Exception("Canvas does not allow drawing");
    return form->Native()->Measurer().TextExtent(label_.Font().Height(), text).Height;
}

TLabel::TLabel(TComponent* owner) : TControl(owner), font_(Screen.PixelsPerInch), canvas_(*this) {
    // A new label has never been measured.
    sizePending_ = true;
    font_.OnChange([this] { ContentChanged(); });
    if (TForm* form = Form()) form->labels_.push_back(this);
}

TLabel::~TLabel() {
    if (TForm* form = Form()) std::erase(form->labels_, this);
}

TForm* TLabel::Form() const {
    return dynamic_cast<TForm*>(Owner());
}

void TLabel::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    ContentChanged();
}

void TLabel::ContentChanged() {
    TRect oldBounds = BoundsRect();
    AdjustSize();
    // A new size has repainted the old and the new area already.
    if (BoundsRect() == oldBounds) Invalidate();
}

void TLabel::AdjustSize() {
    TForm* form = Form();
    if (form == nullptr || !form->Showing() || form->Native() == nullptr) {
        sizePending_ = true;
        return;
    }
    sizePending_ = false;
    TSize size{1, 1};
    if (!caption_.empty()) {
        TextMeasurer& measurer = form->Native()->Measurer();
        size.Width = measurer.TextExtent(font_.Height(), caption_).Width + 1;
        size.Height = measurer.LineHeight(font_.Height()) + 1;
    }
    SetBounds({left_, top_, left_ + size.Width, top_ + size.Height});
}

void TLabel::ApplyPendingSize() {
    if (sizePending_) AdjustSize();
}

void TLabel::Invalidate() {
    // Marked even when the label would be painted as it was last time: the
    // screen may no longer show that paint (another client can draw over
    // the window without causing an expose), and this repaints it.
    if (TForm* form = Form()) form->InvalidateArea(BoundsRect());
}

void TLabel::BoundsChanged(const TRect& oldBounds) {
    if (TForm* form = Form()) {
        form->InvalidateArea(oldBounds);
        form->InvalidateArea(BoundsRect());
    }
}

void TLabel::Paint(Painter& painter) const {
    // The label's colour is clNone: no background, the window's shows through.
    if (!visible_ || caption_.empty()) return;
    painter.DrawText({left_, top_}, BoundsRect(), font_.Height(), font_.Color(), caption_);
}

void TLabel::ReadProperty(std::string_view name, const LayoutValue& value,
                          const MethodResolver& methods) {
    if (SameName(name, "Caption")) {
        SetCaption(value.AsString());
    } else if (SameName(name, "Font.Height")) {
        font_.SetHeight(value.AsInteger());
    } else if (SameName(name, "ParentColor") || SameName(name, "ParentFont")) {
        // A label here always keeps its own colour and font.
        if (value.AsBoolean())
            throw EFilerError(std::string(name) + " True is not supported for labels");
    } else {
        TControl::ReadProperty(name, value, methods);
    }
}
