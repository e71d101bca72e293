/*
 * Holds the stored layout text of TTestForm and registers it as the resource "TTESTFORM", together
 * with the handlers and the name table that the layout's names bind to. Every handler notes a line
 * in calls and then runs its optional hook, so tests can check the order of events and act inside
 * them. The static prepare runs inside each constructor, which lets a test configure a window that
 * the application makes. TNoLayoutForm publishes an empty table.
 */
#include "TestForm.h"

#include "toolkit/Resources.h"

// The label bounds used by the pointer tests come from here: LabelFirst covers 10 to 109 by 10 to
// 39, and LabelSecond covers 60 to 159 by 20 to 49. Both labels' OnClick go to FormClick, so only
// the Sender tells them apart. The two timers share one handler, and TimerIdle starts disabled.
const std::string_view kTestFormLayout = R"(object TestForm: TTestForm
  Cursor = crNone
  Left = 10
  Height = 240
  Top = 20
  Width = 320
  BorderStyle = bsNone
  Caption = 'Test window'
  ClientHeight = 240
  ClientWidth = 320
  OnClick = FormClick
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnMouseMove = FormMouseMove
  OnMouseWheel = FormMouseWheel
  OnShow = FormShow
  LCLVersion = '1.0.6.0'
  WindowState = wsFullScreen
  object LabelFirst: TLabel
    Left = 10
    Height = 30
    Top = 10
    Width = 100
    Caption = 'first'
    Font.Height = 20
    ParentColor = False
    ParentFont = False
    OnClick = FormClick
  end
  object LabelSecond: TLabel
    Left = 60
    Height = 30
    Top = 20
    Width = 100
    Caption = 'second'
    Font.Height = 40
    ParentColor = False
    ParentFont = False
    OnClick = FormClick
  end
  object TimerTick: TTimer
    Interval = 100
    OnTimer = TimerTickTimer
    left = 384
    top = 16
  end
  object TimerIdle: TTimer
    Enabled = False
    Interval = 8000
    OnTimer = TimerTickTimer
    left = 384
    top = 64
  end
end
)";

// The view's bytes are passed on as an unsigned byte pointer and a length.
void UseTestLayout(std::string_view text) {
    RegisterResource("TTESTFORM",
                     {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

namespace {

// A Sender that is null or not a TComponent is noted as "?".
std::string NameOf(TObject* sender) {
    auto* component = dynamic_cast<TComponent*>(sender);
    return component != nullptr ? component->Name() : "?";
}

// An unset hook is skipped, so handlers work without any hook assigned.
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

// Shared by every TTestForm; ToolkitTest resets it to empty before and after each test.
std::function<void(TTestForm&)> TTestForm::prepare;

// prepare runs before the caller's Create(), so hooks it sets are already in place for FormCreate.
TTestForm::TTestForm(TComponent* owner) : TForm(owner) {
    if (prepare) prepare(*this);
}

void TTestForm::FormClick(TObject* Sender) {
    calls.push_back("FormClick " + NameOf(Sender));
    Run(whenClicked);
}

void TTestForm::FormCreate(TObject*) {
    calls.push_back("FormCreate");
    Run(whenCreated);
}

void TTestForm::FormDestroy(TObject*) {
    calls.push_back("FormDestroy");
    Run(whenDestroyed);
}

void TTestForm::FormMouseMove(TObject* Sender, TShiftState, std::int32_t X, std::int32_t Y) {
    calls.push_back("FormMouseMove " + NameOf(Sender) + " " + std::to_string(X) + "," +
                    std::to_string(Y));
}

void TTestForm::FormMouseWheel(TObject* Sender, TShiftState, std::int32_t WheelDelta,
                               TPoint MousePos, bool& Handled) {
    // std::to_string on the bool promotes it to an integer, so Handled appears as 0 or 1.
    calls.push_back("FormMouseWheel " + NameOf(Sender) + " " + std::to_string(WheelDelta) + " at " +
                    std::to_string(MousePos.X) + "," + std::to_string(MousePos.Y) +
                    " handled=" + std::to_string(Handled));
}

void TTestForm::FormShow(TObject*) {
    calls.push_back("FormShow");
    Run(whenShown);
}

// TimerTick and TimerIdle both bind this handler; the Sender's name tells them apart.
void TTestForm::TimerTickTimer(TObject* Sender) {
    calls.push_back("Timer " + NameOf(Sender));
    Run(whenTicked);
}

// The names here must match the handler and component names in the layout text. The function-local
// static table is built once, on the first call.
const PublishedTable& TTestForm::Published() const {
    static const PublishedClass<TTestForm> table(
        {
            PublishField("LabelFirst", &TTestForm::LabelFirst),
            PublishField("LabelSecond", &TTestForm::LabelSecond),
            PublishField("TimerTick", &TTestForm::TimerTick),
            PublishField("TimerIdle", &TTestForm::TimerIdle),
        },
        {
            PublishMethod("FormClick", &TTestForm::FormClick),
            PublishMethod("FormCreate", &TTestForm::FormCreate),
            PublishMethod("FormDestroy", &TTestForm::FormDestroy),
            PublishMethod("FormMouseMove", &TTestForm::FormMouseMove),
            PublishMethod("FormMouseWheel", &TTestForm::FormMouseWheel),
            PublishMethod("FormShow", &TTestForm::FormShow),
            PublishMethod("TimerTickTimer", &TTestForm::TimerTickTimer),
        });
    return table;
}

const PublishedTable& TNoLayoutForm::Published() const {
    static const PublishedClass<TNoLayoutForm> table({}, {});
    return table;
}
