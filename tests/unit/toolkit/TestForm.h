// A window class for the toolkit's tests: two overlapping labels, a running
// and a stopped timer, every event bound, and each handler noting its call.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

// The stored layout of TTestForm; LabelSecond overlaps LabelFirst.
extern const std::string_view kTestFormLayout;

// Carries the text as the stored layout "TTESTFORM" (the text must outlive
// its use).
void UseTestLayout(std::string_view text = kTestFormLayout);

class TTestForm : public TForm {
  public:
    explicit TTestForm(TComponent* owner);
    std::string_view ClassName() const override { return "TTestForm"; }

    // Runs in every new window's constructor, so that a test can set the
    // hooks of a window that the application makes.
    static std::function<void(TTestForm&)> prepare;

    TLabel* LabelFirst = nullptr;
    TLabel* LabelSecond = nullptr;
    TTimer* TimerTick = nullptr;
    TTimer* TimerIdle = nullptr;

    void FormClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, std::int32_t WheelDelta,
                        TPoint MousePos, bool& Handled);
    void FormShow(TObject* Sender);
    void TimerTickTimer(TObject* Sender);

    // Handler calls, e.g. "FormClick LabelFirst", "FormMouseMove 3,4",
    // "FormMouseWheel -120 handled=0".
    std::vector<std::string> calls;
    // Extra work per handler, after the call is noted.
    std::function<void()> whenClicked, whenCreated, whenDestroyed, whenShown, whenTicked;

  protected:
    const PublishedTable& Published() const override;
};

// A window class that has no stored layout.
class TNoLayoutForm : public TForm {
  public:
    explicit TNoLayoutForm(TComponent* owner) : TForm(owner) {}
    std::string_view ClassName() const override { return "TNoLayoutForm"; }

  protected:
    const PublishedTable& Published() const override;
};
