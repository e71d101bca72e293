/*
 * Receiver picks the target of every event, Pressed and Released carry capture_ and clickArmed_
 * between them, and handlers get positions converted to the receiver's own corner.
 */
#include "toolkit/PointerRouter.h"

#include <ranges>

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"

namespace {

constexpr std::int32_t kWheelNotch = 120;

// A label gets positions from its own top-left corner; the window's own
// origin is its client area's, whatever its Left and Top on the screen.
TPoint LocalPosition(const TForm& form, const TControl& receiver, TPoint position) {
    if (&receiver == static_cast<const TControl*>(&form)) return position;
    return {position.X - receiver.Left(), position.Y - receiver.Top()};
}

}  // namespace

TControl& PointerRouter::Receiver(TPoint position) const {
    if (capture_ != nullptr) return *capture_;
    // Reverse order makes the last created label win where labels overlap; hidden or disabled
    // labels let the pointer through.
    for (TLabel* label : std::views::reverse(form_.Labels()))
        if (label->Visible() && label->Enabled() && label->BoundsRect().Contains(position))
            return *label;
    return form_;
}

void PointerRouter::Pressed(MouseButton button, TPoint position, TShiftState) {
    TControl& receiver = Receiver(position);
    if (button != MouseButton::Left) return;
    capture_ = &receiver;
    clickArmed_ = true;
}

void PointerRouter::Released(MouseButton button, TPoint position, TShiftState) {
    if (button != MouseButton::Left) return;
    // Receiver is taken before capture_ is cleared, so it is the control pressed, wherever the
    // release happens.
    TControl& receiver = Receiver(position);
    capture_ = nullptr;
    if (!clickArmed_) return;
    clickArmed_ = false;
    TPoint local = LocalPosition(form_, receiver, position);
    // A click needs the release inside the receiver: for a label at Left 10, Top 20, 50 by 15, a
    // release at (30, 25) is local (20, 5) and clicks.
    TRect client{0, 0, receiver.Width(), receiver.Height()};
    if (client.Contains(local) && receiver.OnClick)
        CallHandler([&] { receiver.OnClick(&receiver); });
}

void PointerRouter::GrabLost() {
    capture_ = nullptr;
    clickArmed_ = false;
}

void PointerRouter::Moved(TPoint position, TShiftState shift) {
    TControl& receiver = Receiver(position);
    // The cursor follows the receiver even when it has no move handler.
    form_.DisplayCursor(receiver.Cursor());
    if (!receiver.OnMouseMove) return;
    TPoint local = LocalPosition(form_, receiver, position);
    CallHandler([&] { receiver.OnMouseMove(&receiver, shift, local.X, local.Y); });
}

void PointerRouter::Wheel(ScrollDirection direction, TPoint position, TShiftState shift) {
    if (direction == ScrollDirection::Left || direction == ScrollDirection::Right) return;
    // A label offers no wheel event: a notch over one goes nowhere.
    if (&Receiver(position) != static_cast<TControl*>(&form_) || !form_.OnMouseWheel) return;
    std::int32_t delta = direction == ScrollDirection::Up ? kWheelNotch : -kWheelNotch;
    bool handled = false;
    // The window gets window coordinates and plus or minus 120 per notch; whatever the handler
    // sets in handled is not used.
    CallHandler([&] { form_.OnMouseWheel(&form_, shift, delta, position, handled); });
}
