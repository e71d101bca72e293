// The program's entry: the run-time first, then the toolkit on GTK 2, then
// the clock window, whose event loop runs until the window is closed.
#include <cfenv>
#include <exception>
#include <memory>

#include "clock/ZentrikForm.h"
#include "runtime/ExecutablePath.h"
#include "time/LocalZone.h"
#include "toolkit/Application.h"
#include "toolkit/gtk2/Gtk2WidgetSet.h"

namespace {

// What the run-time fixes before any library code runs: the executable's
// path, the local zone for the whole run, and the rounding mode.
void StartRuntime() {
    runtime::ExecutablePath();
    LoadZoneOffset();
    // No floating-point traps: GTK's and Pango's own arithmetic relies on
    // quiet infinities and NaNs, and a trap would kill the process there.
    std::fesetround(FE_TONEAREST);
}

}  // namespace

int main(int argc, char** argv) {
    StartRuntime();
    auto application = std::make_unique<TApplication>();
    // Ends the process with status 1 when there is no display.
    auto widgetSet = std::make_unique<Gtk2WidgetSet>(argc, argv);
    SetWidgetSet(widgetSet.get());

    try {
        RequireDerivedFormResource = true;
        Application->Initialize();
        Application->CreateForm(ClockForm);
        Application->Run();
    } catch (...) {
        Application->ReportUncaught(std::current_exception());
    }

    // The teardown: the application and its window first, then the back end.
    application.reset();
    SetWidgetSet(nullptr);
    widgetSet.reset();
    return 0;
}
