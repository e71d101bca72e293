/*
 * Keeps a control's place as left, top, width and height and sends every change through SetBounds.
 * SetBounds skips a rectangle already in force and otherwise gives the subclass the old bounds.
 * The stored layout sets the four measures and binds the click handler.
 */
#include "toolkit/Control.h"

#include "toolkit/Layout.h"
#include "toolkit/PublishedMethods.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

void TControl::SetLeft(std::int32_t left) {
    // Each setter rebuilds the whole rectangle from the stored measures; SetLeft(10) with width 50
    // gives Right 60, so the size is kept.
    SetBounds({left, top_, left + width_, top_ + height_});
}

void TControl::SetTop(std::int32_t top) {
    SetBounds({left_, top, left_ + width_, top + height_});
}

void TControl::SetWidth(std::int32_t width) {
    SetBounds({left_, top_, left_ + width, top_ + height_});
}

void TControl::SetHeight(std::int32_t height) {
    SetBounds({left_, top_, left_ + width_, top_ + height});
}

void TControl::SetBounds(TRect bounds) {
    TRect oldBounds = BoundsRect();
    // An unchanged rectangle returns here, so BoundsChanged never runs for a call that changes
    // nothing.
    if (bounds == oldBounds) return;
    left_ = bounds.Left;
    top_ = bounds.Top;
    width_ = bounds.Right - bounds.Left;
    height_ = bounds.Bottom - bounds.Top;
    BoundsChanged(oldBounds);
}

void TControl::ReadProperty(std::string_view name, const LayoutValue& value,
                            const MethodResolver& methods) {
    if (SameName(name, "Left"))
        SetLeft(value.AsInteger());
    else if (SameName(name, "Top"))
        SetTop(value.AsInteger());
    else if (SameName(name, "Width"))
        SetWidth(value.AsInteger());
    else if (SameName(name, "Height"))
        SetHeight(value.AsInteger());
    else if (SameName(name, "OnClick"))
        OnClick = methods.Require<TNotifyEvent>(value.AsIdentifier());
    else
        TComponent::ReadProperty(name, value, methods);
}
