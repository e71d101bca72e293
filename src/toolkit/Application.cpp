#include "toolkit/Application.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <ranges>

#include "runtime/Exceptions.h"
#include "runtime/ExecutablePath.h"
#include "toolkit/ErrorMessage.h"
#include "toolkit/Resources.h"
#include "toolkit/Screen.h"

TApplication* Application = nullptr;
bool RequireDerivedFormResource = false;

namespace {

constexpr int kStatusUncaught = 217;

struct ErrorReport {
    std::string message;
    bool isException = true;  // shown in the error box; anything else is only logged
    bool isAbort = false;
};

ErrorReport Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort& abort) {
        return {abort.what(), true, true};
    } catch (const std::bad_alloc&) {
        return {EOutOfMemory("Out of memory").what()};
    } catch (const std::exception& exception) {
        return {exception.what()};
    } catch (...) {
        return {"an error that is no exception", false};
    }
}

// Diagnostics are not part of the user interface: a line and the stack.
void WriteDiagnostic(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    void* frames[64];
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
    Application = this;
}

TApplication::~TApplication() {
    DestroyForms();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    terminated_ = false;
    // Fonts are sized in pixels from points by the vertical resolution.
    ScreenDimensions screen = TheWidgetSet().MeasureScreen();
    Screen.PixelsPerInch = TScreen::Resolution(screen.pixels.Height, screen.millimetres.Height);
    if (auto icon = FindResource("MAINICON")) TheWidgetSet().SetApplicationIcon(*icon);
    initialised_ = true;
}

void TApplication::AbandonForm(TForm* form) {
    std::erase(forms_, form);
    DestroyComponent(form);
}

void TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->Show();
        mainForm_->BringToFront();
    }
    // Each pass is one waiting turn: it handles every event ready by then,
    // those that come after a close included. A second, non-waiting turn
    // per pass would find nothing new and only double the cost of a tick.
    WidgetSet& widgetSet = TheWidgetSet();
    while (!terminated_) widgetSet.HandleEvents();
}

void TApplication::HandleException(std::exception_ptr error) {
    // Once the windows are gone nobody is left to report to.
    if (!reportErrors_) std::rethrow_exception(error);
    Report(error);
}

void TApplication::ReportUncaught(std::exception_ptr error) {
    WriteDiagnostic("Unhandled exception: " + Describe(error).message);
    Report(error);
    EndProgram(kStatusUncaught);
}

void TApplication::Report(std::exception_ptr error) {
    ErrorReport report = Describe(error);
    if (reporting_) {
        WriteDiagnostic(report.message +
                        ": there was another exception during showing the first exception");
        EndProgram(0);
    }
    reporting_ = true;
    if (!report.isAbort) {
        if (!noMoreErrorBoxes_) WriteDiagnostic("Exception: " + report.message);
        if (report.isException) ShowException(report.message);
    }
    reporting_ = false;
}

void TApplication::ShowException(const std::string& message) {
    if (noMoreErrorBoxes_) return;
    if (!initialised_ || terminated_) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }
    WidgetSet& widgetSet = TheWidgetSet();
    std::string text = ErrorBoxText(widgetSet.ToUtf8(message));
    std::string title = ErrorBoxTitle(title_, runtime::ExecutablePath());
    if (widgetSet.ShowErrorBox(title, text) == ErrorBoxAnswer::Cancel) {
        noMoreErrorBoxes_ = true;
        EndProgram(0);
    }
}

void TApplication::EndProgram(int status) {
    // Whatever goes wrong in the teardown is past reporting in a box.
    terminated_ = true;
    reporting_ = false;
    DestroyForms();
    std::fflush(nullptr);
    std::exit(status);
}

void TApplication::DestroyForms() {
    // Taken out first, so that an end of the program from a destroy
    // handler finds nothing left to destroy twice.
    std::vector<TForm*> forms = std::move(forms_);
    forms_.clear();
    for (TForm* form : std::views::reverse(forms)) form->Destroy();
    mainForm_ = nullptr;
    DestroyComponents();
    reportErrors_ = false;
}
