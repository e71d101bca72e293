#include "clock/ZentrikForm.h"

#include <algorithm>
#include <initializer_list>

#include "runtime/ExecutablePath.h"
#include "settings/SettingsPath.h"
#include "time/FormatByPattern.h"
#include "time/SplitTime.h"
#include "time/TimeSources.h"

TClockForm* ClockForm = nullptr;

namespace {

constexpr std::string_view kSection = "Defaults";
constexpr std::int32_t kDefaultBrightness = 64;
constexpr std::int32_t kBrightnessStep = 8;
constexpr std::int32_t kDarkestLevel = 8;
constexpr std::int32_t kLightestLevel = 255;
constexpr std::uint16_t kNothingShown = 12345;  // neither an hour nor a second

// The growing loop trusts the measured height to grow with the type. A
// typeface that stops scaling, or a resolution that rounds to 0 and pins
// every font at the default size, would keep it going for ever and the
// window would never appear. Every step of 3 points adds at least a pixel
// of type on any display down to 24 pixels per inch, so a hundred steps in
// a row without growth only happen when growth has stopped for good; and
// twenty thousand steps fit type far taller than any screen's 7/20.
constexpr int kStepsWithoutGrowth = 100;
constexpr int kMostSteps = 20000;

// Grows the label's type in steps of 3 points until the height of "88"
// in it is above 7/20 of the window's client height.
void GrowToThreshold(TLabel& label, const TForm& form) {
    std::int32_t tallest = 0;
    int stepsWithoutGrowth = 0;
    for (int step = 0; step < kMostSteps; ++step) {
        label.Font().SetSize(label.Font().Size() - 3);
        std::int32_t measured = label.Canvas().TextHeight("88");
        if (measured > form.ClientHeight() * 7 / 20) return;
        if (measured > tallest) {
            tallest = measured;
            stepsWithoutGrowth = 0;
        } else if (++stepsWithoutGrowth == kStepsWithoutGrowth) {
            return;
        }
    }
}

void CentreHorizontally(TLabel& label, const TForm& form) {
    label.SetLeft((form.ClientWidth() - label.Width()) / 2);
}

}  // namespace

TGraphicsColor BrightnessToColor(std::int32_t level) {
    auto grey = static_cast<std::uint32_t>(level) & 0xFFu;
    return static_cast<TGraphicsColor>(grey | grey << 8 | grey << 16);
}

TClockForm::TClockForm(TComponent* owner, const ClockSource& clock) : TForm(owner), clock_(clock) {}

TClockForm::~TClockForm() = default;

const PublishedTable& TClockForm::Published() const {
    static const PublishedClass<TClockForm> table(
        {
            PublishField("LabelDay", &TClockForm::LabelDay),
            PublishField("LabelSS", &TClockForm::LabelSS),
            PublishField("LabelHHMM", &TClockForm::LabelHHMM),
            PublishField("LabelDate", &TClockForm::LabelDate),
            PublishField("TimerMouseMove", &TClockForm::TimerMouseMove),
            PublishField("TimerClock", &TClockForm::TimerClock),
        },
        {
            PublishMethod("FormClick", &TClockForm::FormClick),
            PublishMethod("FormCreate", &TClockForm::FormCreate),
            PublishMethod("FormDestroy", &TClockForm::FormDestroy),
            PublishMethod("FormMouseMove", &TClockForm::FormMouseMove),
            PublishMethod("FormMouseWheel", &TClockForm::FormMouseWheel),
            PublishMethod("FormShow", &TClockForm::FormShow),
            PublishMethod("TimerClockTimer", &TClockForm::TimerClockTimer),
            PublishMethod("TimerMouseMoveTimer", &TClockForm::TimerMouseMoveTimer),
        });
    return table;
}

void TClockForm::FormClick(TObject* /*Sender*/) {
    Close();
}

void TClockForm::FormCreate(TObject* /*Sender*/) {
    LastSecond = kNothingShown;
    LastHour = kNothingShown;
    // The field is set only once the open has returned, so a file that
    // cannot be read leaves the window without a settings object.
    auto settings = std::make_unique<TIniFile>(SettingsPath(runtime::ExecutablePath()));
    SettingsFile = std::move(settings);
    BrightnessLevel = SettingsFile->ReadInteger(kSection, "Brightness", kDefaultBrightness);
    SetColor(BrightnessToColor(BrightnessLevel));
    UseUTC = SettingsFile->ReadBool(kSection, "UTC", false);
    InverseText = SettingsFile->ReadBool(kSection, "Inverse", false);
    if (InverseText)
        for (TLabel* label : {LabelDay, LabelSS, LabelHHMM, LabelDate})
            label->Font().SetColor(clWhite);
}

void TClockForm::FormDestroy(TObject* /*Sender*/) {
    SettingsFile.reset();
}

void TClockForm::FormMouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, std::int32_t /*X*/,
                               std::int32_t /*Y*/) {
    SetCursor(crDefault);
    TimerMouseMove->SetEnabled(true);
}

void TClockForm::FormMouseWheel(TObject* /*Sender*/, TShiftState /*Shift*/, std::int32_t WheelDelta,
                                TPoint /*MousePos*/, bool& /*Handled*/) {
    // A stored level may lie anywhere in 32 bits; step in 64 so that one
    // near the limits is clamped rather than wrapped.
    std::int64_t level = BrightnessLevel;
    if (WheelDelta > 0)
        level += kBrightnessStep;
    else if (WheelDelta < 0)
        level -= kBrightnessStep;
    BrightnessLevel =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(level, kDarkestLevel, kLightestLevel));
    // Without a settings object the file could not be read at start;
    // writing a fresh one over it would lose the user's other settings, so
    // the grey changes for this run only.
    if (SettingsFile) SettingsFile->WriteInteger(kSection, "Brightness", BrightnessLevel);
    SetColor(BrightnessToColor(BrightnessLevel));
}

void TClockForm::FormShow(TObject* /*Sender*/) {
    LabelHHMM->SetCaption(FormatByPattern("hh:mm", LocalNow(clock_)));
    GrowToThreshold(*LabelHHMM, *this);
    const std::int32_t fitted = LabelHHMM->Font().Size();
    if (UseUTC) {
        LabelSS->SetCaption(LabelSS->Caption() + " utc");
        LabelHHMM->Font().SetSize(LabelHHMM->Font().Size() * 4 / 5);
    }
    LabelSS->Font().SetSize(LabelHHMM->Font().Size() * 5 / 7);
    LabelDay->Font().SetSize(fitted);
    LabelDate->Font().SetSize(fitted * 5 / 7);

    // The seconds sit low beside the hours and minutes, and the pair is
    // centred as one row.
    LabelSS->SetTop(LabelHHMM->Top() + LabelHHMM->Height() - LabelSS->Height() * 107 / 100);
    std::int32_t rowWidth = LabelSS->Width() + LabelHHMM->Width();
    LabelHHMM->SetLeft((ClientWidth() - rowWidth) / 2);
    LabelSS->SetLeft(LabelHHMM->Left() + LabelHHMM->Width());

    LabelDate->SetTop(ClientHeight() - 10 - LabelDate->Height());
    CentreHorizontally(*LabelDate, *this);
    CentreHorizontally(*LabelDay, *this);
    LabelDay->SetTop(LabelDate->Top() - 10 - LabelDay->Height());
}

void TClockForm::TimerClockTimer(TObject* /*Sender*/) {
    // One reading per tick, so that all four texts belong to one instant.
    const TCalendarTime now = UseUTC ? UniversalNow(clock_) : LocalNow(clock_);
    const TimeFields fields = SplitTime(now);
    if (fields.second == LastSecond) return;
    LastSecond = fields.second;
    LabelHHMM->SetCaption(FormatByPattern("hh:mm", now));
    LabelHHMM->Invalidate();
    LabelSS->SetCaption(FormatByPattern(" ss", now));
    if (UseUTC) LabelSS->SetCaption(LabelSS->Caption() + " utc");
    LabelSS->Invalidate();

    if (fields.hour == LastHour) return;
    LastHour = fields.hour;
    LabelDate->SetCaption(FormatByPattern("yyyy-mmm-dd", now));
    LabelDay->SetCaption(FormatByPattern("dddd", now));
    CentreHorizontally(*LabelDate, *this);
    CentreHorizontally(*LabelDay, *this);
}

void TClockForm::TimerMouseMoveTimer(TObject* /*Sender*/) {
    TimerMouseMove->SetEnabled(false);
    SetCursor(crNone);
}
