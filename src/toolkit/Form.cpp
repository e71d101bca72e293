/*
 * Turns a window class's stored layout into a live window. Create reads the layout, adopts one
 * component per child entry and binds fields and handlers by name through FormMethods. It then
 * applies the full-screen size, runs OnCreate and only then makes the native window, so setters
 * before that point only store their values. Native events come back through the WindowHost
 * methods. Destroy, run once, hides the window, runs OnDestroy, then drops the native window and
 * the components.
 */
#include "toolkit/Form.h"

#include <cctype>

#include "runtime/Exceptions.h"
#include "toolkit/Application.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/Resources.h"
#include "toolkit/Timer.h"

namespace {

// Compares the identifier through SameName with each table entry and throws EFilerError for a name
// not listed, so an unknown enumeration value stops the reading.
template <class Enum, std::size_t N>
Enum ReadEnum(const LayoutValue& value, const std::pair<std::string_view, Enum> (&names)[N]) {
    const std::string& identifier = value.AsIdentifier();
    for (const auto& [name, member] : names)
        if (SameName(identifier, name)) return member;
    throw EFilerError("Invalid property value: " + identifier);
}

const std::pair<std::string_view, TCursor> kCursors[] = {{"crDefault", crDefault},
                                                         {"crNone", crNone}};
const std::pair<std::string_view, TBorderStyle> kBorderStyles[] = {
    {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}};
const std::pair<std::string_view, TWindowState> kWindowStates[] = {{"wsNormal", wsNormal},
                                                                   {"wsMinimized", wsMinimized},
                                                                   {"wsMaximized", wsMaximized},
                                                                   {"wsFullScreen", wsFullScreen}};

// Only these two class names can appear as children in a stored layout; any other fails with
// EFilerError before anything is adopted.
std::unique_ptr<TComponent> MakeComponent(std::string_view className, TForm* owner) {
    if (SameName(className, "TLabel")) return std::make_unique<TLabel>(owner);
    if (SameName(className, "TTimer")) return std::make_unique<TTimer>(owner);
    throw EFilerError("Class " + std::string(className) + " not found");
}

}  // namespace

// Resolves handler names of the layout against the window's published methods.
class FormMethods final : public MethodResolver {
  public:
    explicit FormMethods(TForm& form) : form_(form) {}
    std::optional<TMethod> Find(std::string_view name) const override {
        // Each lookup goes to the derived class's published table, with this window as the target.
        return form_.Published().Method(form_, name);
    }

  private:
    TForm& form_;
};

TForm::TForm(TComponent* owner) : TControl(owner) {}

TForm::~TForm() {
    // The labels unregister themselves from this window while it is whole.
    DestroyComponents();
}

void TForm::Create() {
    ReadLayout();
    // Full screen takes the first monitor's size and keeps the stored left and top; no native
    // window exists yet, so BoundsChanged sends nothing.
    if (windowState_ == wsFullScreen) {
        TSize monitor = TheWidgetSet().FirstMonitorSize();
        SetBounds({left_, top_, left_ + monitor.Width, top_ + monitor.Height});
    }
    // OnCreate runs before the native window exists, so colour or cursor changes made in it are
    // only stored and CreateNativeWindow applies them; with an application present, an error
    // escaping it is reported instead of thrown.
    if (OnCreate) CallHandler([&] { OnCreate(this); });
    CreateNativeWindow();
}

void TForm::ReadLayout() {
    // A class named TMainForm looks for the resource TMAINFORM.
    std::string resourceName(ClassName());
    for (char& c : resourceName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto resource = FindResource(resourceName);
    if (!resource) {
        // Without the flag, a class lacking a layout keeps its defaults alone.
        if (!RequireDerivedFormResource) return;
        throw EResNotFound("Form resource " + std::string(ClassName()) +
                           " not found. For resourceless forms CreateNew constructor must be "
                           "used. See the global variable RequireDerivedFormResource.");
    }
    LayoutObject root = ParseLayout(
        std::string_view(reinterpret_cast<const char*>(resource->data()), resource->size()));
    // The root entry must name this class, so a layout stored under the wrong resource name is
    // refused.
    if (!SameName(root.className, ClassName()))
        throw EFilerError("The stored layout of " + std::string(ClassName()) + " describes " +
                          root.className);

    // Loading is flagged before any property is read; each child's Loaded runs before the window's
    // own, once every entry has been read.
    BeginLoading();
    SetName(root.name);
    ReadObject(root);
    for (const auto& component : Components()) component->Loaded();
    Loaded();
}

void TForm::ReadObject(const LayoutObject& object) {
    FormMethods methods(*this);
    // The window's own properties are all read before any child is made.
    for (const auto& [name, value] : object.properties) ReadProperty(name, value, methods);
    for (const LayoutObject& child : object.children) {
        if (!child.children.empty())
            throw EFilerError(child.name + " cannot hold other components");
        // Adopted before the field check, so a child that fails the check is still owned and freed
        // with the window.
        TComponent* component = Adopt(MakeComponent(child.className, this));
        component->SetName(child.name);
        component->BeginLoading();
        // The field named like the child must take the component; this check runs before the
        // child's properties are read.
        if (!Published().SetField(*this, child.name, component))
            throw EFilerError("Field " + std::string(ClassName()) + "." + child.name +
                              " not found or not a " + child.className);
        for (const auto& [name, value] : child.properties)
            component->ReadProperty(name, value, methods);
    }
}

void TForm::CreateNativeWindow() {
    // The style carries the caption, the client size and two flags: no border for bsNone, full
    // screen for wsFullScreen.
    WindowStyle style{
        caption_, {width_, height_}, borderStyle_ == bsNone, windowState_ == wsFullScreen};
    native_ = TheWidgetSet().CreateWindow(*this, style);
    native_->SetBackground(color_);
    // A cursor set before the native window existed is shown now; crDefault, already recorded as
    // displayed, sends nothing.
    DisplayCursor(cursor_);
}

void TForm::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    Hide();
    if (OnDestroy) CallHandler([&] { OnDestroy(this); });
    native_.reset();
    DestroyComponents();
}

void TForm::SetColor(TGraphicsColor color) {
    if (color == color_) return;
    color_ = color;
    if (native_) native_->SetBackground(color);
}

void TForm::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    DisplayCursor(cursor);
}

void TForm::DisplayCursor(TCursor cursor) {
    // displayedCursor_ follows what the native window shows, so no native call is repeated; with
    // no native window nothing is recorded.
    if (!native_ || cursor == displayedCursor_) return;
    displayedCursor_ = cursor;
    native_->SetCursor(cursor);
}

void TForm::Show() {
    if (showing_) return;
    showing_ = true;
    // Pending label sizes are applied before OnShow, so the handler sees them in place.
    for (TLabel* label : labels_) label->ApplyPendingSize();
    if (OnShow) CallHandler([&] { OnShow(this); });
    // native_ is used without a check: Show needs Create to have finished.
    native_->Show();
}

void TForm::Hide() {
    if (!showing_) return;
    showing_ = false;
    if (native_) native_->Hide();
}

void TForm::BringToFront() {
    if (native_) native_->BringToFront();
}

void TForm::Close() {
    // Only the main window is freed on closing, which ends the program;
    // any other window is hidden.
    bool isMain = Application != nullptr && Application->MainForm() == this;
    // caFree only calls Terminate here; the window itself stays until the application's teardown.
    TCloseAction action = isMain ? caFree : caHide;
    if (action == caFree)
        Application->Terminate();
    else
        Hide();
}

void TForm::InvalidateArea(const TRect& area) {
    // Invalidations made while hidden or before the native window exists are dropped.
    if (native_ && showing_) native_->Invalidate(area);
}

void TForm::BoundsChanged(const TRect& oldBounds) {
    // Only a change of size is sent; a move from 0,0,300,200 to 10,10,310,210 keeps 300 by 200 and
    // sends nothing.
    if (native_ &&
        (oldBounds.Right - oldBounds.Left != width_ || oldBounds.Bottom - oldBounds.Top != height_))
        native_->SetSize({width_, height_});
}

void TForm::ReadProperty(std::string_view name, const LayoutValue& value,
                         const MethodResolver& methods) {
    // Names for the window alone are tried first; the rest fall to TControl, which reads position,
    // size and OnClick.
    if (SameName(name, "Cursor"))
        SetCursor(ReadEnum(value, kCursors));
    else if (SameName(name, "BorderStyle"))
        borderStyle_ = ReadEnum(value, kBorderStyles);
    else if (SameName(name, "WindowState"))
        windowState_ = ReadEnum(value, kWindowStates);
    else if (SameName(name, "Caption"))
        caption_ = value.AsString();
    // The window has no border, menu or scroll bars: client and outer sizes agree.
    else if (SameName(name, "ClientWidth"))
        SetWidth(value.AsInteger());
    else if (SameName(name, "ClientHeight"))
        SetHeight(value.AsInteger());
    else if (SameName(name, "OnCreate"))
        OnCreate = methods.Require<TNotifyEvent>(value.AsIdentifier());
    else if (SameName(name, "OnDestroy"))
        OnDestroy = methods.Require<TNotifyEvent>(value.AsIdentifier());
    else if (SameName(name, "OnShow"))
        OnShow = methods.Require<TNotifyEvent>(value.AsIdentifier());
    else if (SameName(name, "OnMouseMove"))
        OnMouseMove = methods.Require<TMouseMoveEvent>(value.AsIdentifier());
    else if (SameName(name, "OnMouseWheel"))
        OnMouseWheel = methods.Require<TMouseWheelEvent>(value.AsIdentifier());
    else if (SameName(name, "LCLVersion"))
        value.AsString();  // a note of the designer's version, nothing at run time
    else
        TControl::ReadProperty(name, value, methods);
}

void TForm::PaintClient(Painter& painter, const TRect& area) {
    // In creation order, so that a later label is drawn over an earlier one.
    // A new second repaints two labels; the others are not even laid out.
    for (TLabel* label : labels_)
        if (label->BoundsRect().Intersects(area)) label->Paint(painter);
}

void TForm::PointerPressed(MouseButton button, TPoint position, TShiftState shift) {
    router_.Pressed(button, position, shift);
}

void TForm::PointerReleased(MouseButton button, TPoint position, TShiftState shift) {
    router_.Released(button, position, shift);
}

void TForm::PointerMoved(TPoint position, TShiftState shift) {
    router_.Moved(position, shift);
}

void TForm::WheelTurned(ScrollDirection direction, TPoint position, TShiftState shift) {
    router_.Wheel(direction, position, shift);
}

void TForm::PointerGrabLost() {
    router_.GrabLost();
}

void TForm::CloseRequested() {
    // The error box is modal: the window manager cannot close the window
    // behind it.
    if (Application != nullptr && Application->Reporting()) return;
    // Close runs as a handler, so an error it raises is reported rather than passed back to the
    // widget set.
    CallHandler([&] { Close(); });
}

void TForm::ClientResized(TSize size) {
    // The window manager's size, taken as it is: nothing to send back.
    width_ = size.Width;
    height_ = size.Height;
}
