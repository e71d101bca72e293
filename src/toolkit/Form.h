// A top-level window: its own properties, the labels it paints, the timers
// it owns, its events, and the bridge to its native window.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/PointerRouter.h"
#include "toolkit/PublishedMethods.h"
#include "toolkit/WidgetSet.h"

class TLabel;
struct LayoutObject;

enum TBorderStyle { bsNone, bsSingle, bsSizeable };
enum TWindowState { wsNormal, wsMinimized, wsMaximized, wsFullScreen };
enum TCloseAction { caNone, caHide, caFree };

class TForm : public TControl, public WindowHost {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Builds the window from the stored layout of its class (the class name
    // in capitals), sizes it for full screen, runs OnCreate and makes the
    // hidden native window. A class without a stored layout fails with
    // EResNotFound while RequireDerivedFormResource is set.
    void Create();
    // Hides the window, runs OnDestroy, then destroys the native window
    // and the components. Only the first call does anything.
    void Destroy();

    virtual std::string_view ClassName() const = 0;

    const std::string& Caption() const { return caption_; }
    TGraphicsColor Color() const { return color_; }
    // Both do nothing when the value is in force; otherwise the native
    // window, once it exists, takes the new value at once.
    void SetColor(TGraphicsColor color);
    void SetCursor(TCursor cursor);
    std::int32_t ClientWidth() const { return width_; }
    std::int32_t ClientHeight() const { return height_; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    TWindowState WindowState() const { return windowState_; }

    // Visible: shows the window the first time (pending label sizes,
    // OnShow, then the native window and the full-screen request).
    bool Showing() const { return showing_; }
    void Show();
    void BringToFront();

    // Asks the window to close; on the main window this ends the program
    // at the end of the event loop's pass.
    void Close();

    const std::vector<TLabel*>& Labels() const { return labels_; }
    NativeWindow* Native() const { return native_.get(); }

    // The pointer image shown over the client area, which a label's own
    // cursor may stand in for while the window's Cursor stays. Showing the
    // image already displayed changes nothing.
    void DisplayCursor(TCursor cursor);
    TCursor DisplayedCursor() const { return displayedCursor_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TMouseWheelEvent OnMouseWheel;

    void ReadProperty(std::string_view name, const LayoutValue& value,
                      const MethodResolver& methods) override;

    // WindowHost
    void PaintClient(Painter& painter, const TRect& area) override;
    void PointerPressed(MouseButton button, TPoint position, TShiftState shift) override;
    void PointerReleased(MouseButton button, TPoint position, TShiftState shift) override;
    void PointerMoved(TPoint position, TShiftState shift) override;
    void WheelTurned(ScrollDirection direction, TPoint position, TShiftState shift) override;
    void PointerGrabLost() override;
    void CloseRequested() override;
    void ClientResized(TSize size) override;

  protected:
    // The published fields and methods of the derived class, which the
    // stored layout fills and binds by name.
    virtual const PublishedTable& Published() const = 0;
    void BoundsChanged(const TRect& oldBounds) override;

  private:
    friend class TLabel;
    friend class FormMethods;
    // Marks an area for the next paint while the window is visible.
    void InvalidateArea(const TRect& area);
    void ReadLayout();
    void ReadObject(const LayoutObject& object);
    void CreateNativeWindow();
    void Hide();

    std::string caption_;
    TGraphicsColor color_ = clDefault;
    TBorderStyle borderStyle_ = bsSizeable;
    TWindowState windowState_ = wsNormal;
    bool showing_ = false;
    bool destroyed_ = false;
    TCursor displayedCursor_ = crDefault;
    std::vector<TLabel*> labels_;
    std::unique_ptr<NativeWindow> native_;
    PointerRouter router_{*this};
};
