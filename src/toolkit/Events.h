// Event types of the toolkit. Handlers are bound by name from the stored
// layout, so each event type is a plain callable taking the sender first.
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/Graphics.h"

class TObject {
  public:
    virtual ~TObject() = default;
};

// Modifier keys and buttons held during a pointer event.
enum TShiftStateFlag : std::uint16_t {
    ssShift = 1 << 0,
    ssCtrl = 1 << 1,
    ssAlt = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
};
using TShiftState = std::uint16_t;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
using TMouseWheelEvent = std::function<void(
    TObject* Sender, TShiftState Shift, std::int32_t WheelDelta, TPoint MousePos, bool& Handled)>;
