// A window for the end-to-end tests of error reporting: each handler raises
// an error when the environment variable ZENTRIK_E2E_RAISE names it.
#pragma once

#include <string_view>

#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

class TProbeForm : public TForm {
  public:
    using TForm::TForm;
    std::string_view ClassName() const override { return "TProbeForm"; }

    TLabel* LabelHint = nullptr;
    TTimer* TimerTick = nullptr;

    void FormClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void TimerTickTimer(TObject* Sender);

  protected:
    const PublishedTable& Published() const override;
};

// A window class that brings no stored layout, so it cannot be created
// while every class is required to have one.
class TNoLayoutForm : public TForm {
  public:
    using TForm::TForm;
    std::string_view ClassName() const override { return "TNoLayoutForm"; }

  protected:
    const PublishedTable& Published() const override;
};

// Which error the run is asked for: "create", "show", "click", "timer",
// "markup", "uncaught", or "second" (the create handler's, then the
// timer's while the first box is open); empty for none.
std::string_view RequestedError();
