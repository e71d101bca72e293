// The program's shell around a probe window instead of the clock, for the
// end-to-end tests of the error message box and of the exit statuses.
#include <cfenv>
#include <exception>
#include <memory>

#include "DialogProbe.h"
#include "ProbeForm.h"
#include "runtime/ExecutablePath.h"
#include "toolkit/Application.h"
#include "toolkit/gtk2/Gtk2WidgetSet.h"

namespace {
TProbeForm* ProbeForm = nullptr;
TNoLayoutForm* NoLayoutForm = nullptr;
}  // namespace

int main(int argc, char** argv) {
    runtime::ExecutablePath();
    std::fesetround(FE_TONEAREST);
    auto application = std::make_unique<TApplication>();
    auto widgetSet = std::make_unique<Gtk2WidgetSet>(argc, argv);
    SetWidgetSet(widgetSet.get());
    InstallDialogProbe();

    try {
        RequireDerivedFormResource = true;
        Application->Initialize();
        if (RequestedError() == "uncaught") Application->CreateForm(NoLayoutForm);
        Application->CreateForm(ProbeForm);
        Application->Run();
    } catch (...) {
        Application->ReportUncaught(std::current_exception());
    }

    application.reset();
    SetWidgetSet(nullptr);
    widgetSet.reset();
    return 0;
}
