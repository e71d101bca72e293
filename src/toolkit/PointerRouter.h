// Decides which control of a window receives each pointer event: the
// control holding the pointer capture, else the topmost label under the
// pointer, else the window. A left press takes the capture; its release on
// the same control is a click. Losing the pointer grab ends the capture.
#pragma once

#include <vector>

#include "toolkit/WidgetSet.h"

class TControl;
class TForm;

class PointerRouter {
  public:
    explicit PointerRouter(TForm& form) : form_(form) {}

    void Pressed(MouseButton button, TPoint position, TShiftState shift);
    void Released(MouseButton button, TPoint position, TShiftState shift);
    void Moved(TPoint position, TShiftState shift);
    void Wheel(ScrollDirection direction, TPoint position, TShiftState shift);
    // The release of the press may never come; if it does, it is no click.
    void GrabLost();

    // The control that receives an event at this point (rule of capture,
    // then labels from the last created to the first, then the window).
    TControl& Receiver(TPoint position) const;

  private:
    TForm& form_;
    TControl* capture_ = nullptr;
    bool clickArmed_ = false;
};
