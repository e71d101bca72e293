// The application: it initialises the toolkit, creates and owns the
// windows, runs the event loop until the main window closes, and reports
// errors that escape the windows' handlers.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Component.h"
#include "toolkit/Form.h"

class TApplication : public TComponent {
  public:
    TApplication();
    // The teardown: the windows are destroyed (each runs OnDestroy), then
    // errors in handlers are no longer reported.
    ~TApplication() override;

    // Clears the terminated flag, measures the screen's resolution into
    // Screen, hands the icon "MAINICON" to the widget set when the program
    // carries one, and sets the initialised flag: from then on errors are
    // shown in the error box.
    void Initialize();

    // Makes the window, lets the reference point at it from the start, and
    // builds it from its stored layout. The first window becomes the main
    // window. An error that leaves the creation resets the reference and
    // frees the half-built window.
    template <class T>
    void CreateForm(T*& reference) {
        T* form = Adopt(std::make_unique<T>(this));
        reference = form;
        // The window is the application's from the start of its creation:
        // an error box answered with Cancel during OnCreate, or a second
        // error while it is open, ends the program through the teardown,
        // which must destroy this window too.
        forms_.push_back(form);
        try {
            form->Create();
        } catch (...) {
            reference = nullptr;
            AbandonForm(form);
            throw;
        }
        if (mainForm_ == nullptr) mainForm_ = form;
    }

    // Shows the main window, then runs the event loop until Terminate; the
    // pass that finds the flag set is finished first.
    void Run();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    TForm* MainForm() const { return mainForm_; }

    const std::string& Title() const { return title_; }

    // Reports an error that escaped a handler; returns when the user goes
    // on, ends the process when the user cancels or when the error arose
    // while an earlier one was being reported.
    void HandleException(std::exception_ptr error);
    bool Reporting() const { return reporting_; }
    // The last resort for an error that left the entry's own steps: the
    // report, then the exit status (217 after OK, 0 after Cancel).
    [[noreturn]] void ReportUncaught(std::exception_ptr error);

    // Ends the process through the teardown: the windows are destroyed,
    // the output flushed, then the process exits with the status.
    [[noreturn]] void EndProgram(int status);

  private:
    void AbandonForm(TForm* form);
    void DestroyForms();
    void Report(std::exception_ptr error);
    void ShowException(const std::string& message);

    bool terminated_ = false;
    bool initialised_ = false;
    bool reporting_ = false;
    bool noMoreErrorBoxes_ = false;
    bool reportErrors_ = true;
    std::string title_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
};

// The one application of the process, while it exists.
extern TApplication* Application;

// When set, a window class without a stored layout cannot be created.
extern bool RequireDerivedFormResource;

// Runs a handler; an error escaping it is reported by the application.
template <class F>
void CallHandler(F&& handler) {
    try {
        handler();
    } catch (...) {
        if (Application == nullptr) throw;
        Application->HandleException(std::current_exception());
    }
}
