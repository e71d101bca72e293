// The clock window: four texts fitted to the screen, a 100 ms tick, the
// settings file, and the pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "settings/IniFile.h"
#include "time/ClockSource.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

class TClockForm : public TForm {
public:
    explicit TClockForm(TComponent* owner, const ClockSource& clock = SystemClock());
    ~TClockForm() override;

    std::string_view ClassName() const override { return "TClockForm"; }

    // Filled from the stored layout.
    TLabel* LabelDay = nullptr;
    TLabel* LabelSS = nullptr;
    TLabel* LabelHHMM = nullptr;
    TLabel* LabelDate = nullptr;
    TTimer* TimerMouseMove = nullptr;
    TTimer* TimerClock = nullptr;

    // Bound by name in the stored layout.
    void FormClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, std::int32_t WheelDelta,
                        TPoint MousePos, bool& Handled);
    void FormShow(TObject* Sender);
    void TimerClockTimer(TObject* Sender);
    void TimerMouseMoveTimer(TObject* Sender);

protected:
    const PublishedTable& Published() const override;

private:
    std::int32_t BrightnessLevel = 0;
    std::unique_ptr<TCustomIniFile> SettingsFile;
    bool InverseText = false;
    std::uint16_t LastHour = 0;
    std::uint16_t LastSecond = 0;
    bool UseUTC = false;

    const ClockSource& clock_;
};

// The one clock window of the program.
extern TClockForm* ClockForm;

// The grey of a brightness level: its low byte in red, green and blue.
TGraphicsColor BrightnessToColor(std::int32_t level);
