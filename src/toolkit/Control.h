// A rectangle of a window that takes part in pointer input.
#pragma once

#include <cstdint>

#include "toolkit/Component.h"
#include "toolkit/Events.h"
#include "toolkit/Graphics.h"

class TForm;

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner);

    std::int32_t Left() const { return left_; }
    std::int32_t Top() const { return top_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Right and bottom are excluded, so a control at 10,20 sized 30 by 40 gives {10, 20, 40, 60}.
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }

    virtual void SetLeft(std::int32_t left);
    virtual void SetTop(std::int32_t top);
    virtual void SetWidth(std::int32_t width);
    virtual void SetHeight(std::int32_t height);

    TCursor Cursor() const { return cursor_; }
    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }

    // Bound by name from the stored layout's OnClick entry through the method resolver.
    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;

    void ReadProperty(std::string_view name, const LayoutValue& value,
                      const MethodResolver& methods) override;

  protected:
    // Moves or resizes; the form repaints the old and the new area.
    void SetBounds(TRect bounds);
    // Runs after the fields already hold the new bounds; the base does nothing, and TForm's
    // override resizes its native window.
    virtual void BoundsChanged(const TRect& oldBounds) { (void)oldBounds; }

    // Width and height are stored rather than the right and bottom edges, so a move alone keeps
    // the size.
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    TCursor cursor_ = crDefault;
    bool visible_ = true;
    bool enabled_ = true;
};
