// zentrik_soak TICKS START
//
// The clock window on the real GTK 2 back end, driven through TICKS new
// seconds as fast as the X server draws them, from START (seconds since
// 1970, UTC). Prints the resident set at each new hour, at 20 % and at the
// end of the run, and a last line for the scripts:
//
//   soak: ticks=T hour_changes=H rss_at_20=KiB rss_at_end=KiB growth=KiB peak_growth=KiB
//
// Fails when the texts on show at the end are not those of the last second.
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/soak/SoakClockForm.h"
#include "bench/soak/SoakDriver.h"
#include "runtime/ExecutablePath.h"
#include "time/FormatByPattern.h"
#include "time/LocalZone.h"
#include "time/TimeSources.h"
#include "toolkit/Application.h"
#include "toolkit/gtk2/Gtk2WidgetSet.h"

namespace {

bool Shows(const TLabel& label, const std::string& text) {
    if (label.Caption() == text) return true;
    std::fprintf(stderr, "soak: a label shows \"%s\", not \"%s\"\n", label.Caption().c_str(),
                 text.c_str());
    return false;
}

// The texts the last tick must have left, in local time (no settings file
// sits beside the soak program, so UTC mode is off).
bool ShowsLastSecond(const SoakClockForm& form) {
    TCalendarTime now = LocalNow(SoakClockForm::Clock());
    bool hhmm = Shows(*form.LabelHHMM, FormatByPattern("hh:mm", now));
    bool ss = Shows(*form.LabelSS, FormatByPattern(" ss", now));
    bool date = Shows(*form.LabelDate, FormatByPattern("yyyy-mmm-dd", now));
    bool day = Shows(*form.LabelDay, FormatByPattern("dddd", now));
    return hhmm && ss && date && day;
}

void Report(const SoakDriver& driver, std::int64_t ticks) {
    std::int64_t atFifth = -1;
    std::int64_t peak = 0;
    for (const RssSample& sample : driver.Samples()) {
        std::printf("tick %lld: rss %lld KiB\n", static_cast<long long>(sample.tick),
                    static_cast<long long>(sample.rssKib));
        if (sample.tick == ticks / 5) atFifth = sample.rssKib;
        if (atFifth >= 0 && sample.rssKib > peak) peak = sample.rssKib;
    }
    std::int64_t atEnd = driver.Samples().back().rssKib;
    std::printf(
        "soak: ticks=%lld hour_changes=%lld rss_at_20=%lld rss_at_end=%lld growth=%lld "
        "peak_growth=%lld\n",
        static_cast<long long>(ticks), static_cast<long long>(driver.HourChanges()),
        static_cast<long long>(atFifth), static_cast<long long>(atEnd),
        static_cast<long long>(atEnd - atFifth), static_cast<long long>(peak - atFifth));
}

}  // namespace

int main(int argc, char** argv) {
    runtime::ExecutablePath();
    LoadZoneOffset();
    std::fesetround(FE_TONEAREST);
    auto application = std::make_unique<TApplication>();
    auto widgetSet = std::make_unique<Gtk2WidgetSet>(argc, argv);
    SetWidgetSet(widgetSet.get());
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TICKS START\n", argv[0]);
        return 2;
    }
    std::int64_t ticks = std::atoll(argv[1]);
    SoakClockForm::Clock().Advance(std::atoll(argv[2]));

    RequireDerivedFormResource = true;
    Application->Initialize();
    SoakClockForm* form = nullptr;
    Application->CreateForm(form);
    SoakDriver driver(*form, ticks);
    driver.Start();
    Application->Run();

    bool shown = ShowsLastSecond(*form);
    Report(driver, ticks);
    application.reset();
    SetWidgetSet(nullptr);
    widgetSet.reset();
    return shown ? 0 : 1;
}
