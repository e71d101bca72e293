/*
 * Makes each handler of the probe window fail on request. The handler compares ZENTRIK_E2E_RAISE
 * with its trigger names and, on a match, throws an Exception that names the handler. The
 * published tables expose the probe form's fields and handlers by name and give the layout-less
 * form nothing.
 */
#include "ProbeForm.h"

#include <cstdlib>

#include "runtime/Exceptions.h"

std::string_view RequestedError() {
    const char* requested = std::getenv("ZENTRIK_E2E_RAISE");
    // An unset variable yields an empty view, which matches no trigger.
    return requested == nullptr ? "" : requested;
}

namespace {

void RaiseIfRequested(std::string_view where, std::string_view handler) {
    // For example "click" in FormClick throws with the message "Boom in FormClick".
    if (RequestedError() == where) throw Exception("Boom in " + std::string(handler));
}

}  // namespace

void TProbeForm::FormClick(TObject*) {
    RaiseIfRequested("click", "FormClick");
}

void TProbeForm::FormCreate(TObject*) {
    RaiseIfRequested("create", "FormCreate");
    // With "second" the create handler fails first; the timer handler fails later on the same
    // value.
    RaiseIfRequested("second", "FormCreate");
    // Markup characters that must reach the box literally.
    if (RequestedError() == "markup") throw Exception("<b>bold</b> & <i>co</i>");
}

void TProbeForm::FormShow(TObject*) {
    RaiseIfRequested("show", "FormShow");
}

void TProbeForm::TimerTickTimer(TObject*) {
    RaiseIfRequested("timer", "TimerTickTimer");
    // The timer runs from the end of the layout on, so it expires while
    // the create handler's box is open.
    RaiseIfRequested("second", "TimerTickTimer");
}

const PublishedTable& TProbeForm::Published() const {
    // Built once, on the first call, and shared by every instance.
    static const PublishedClass<TProbeForm> table(
        {
            PublishField("LabelHint", &TProbeForm::LabelHint),
            PublishField("TimerTick", &TProbeForm::TimerTick),
        },
        {
            PublishMethod("FormClick", &TProbeForm::FormClick),
            PublishMethod("FormCreate", &TProbeForm::FormCreate),
            PublishMethod("FormShow", &TProbeForm::FormShow),
            PublishMethod("TimerTickTimer", &TProbeForm::TimerTickTimer),
        });
    return table;
}

const PublishedTable& TNoLayoutForm::Published() const {
    // Both tables are empty: the class publishes no fields and no handlers.
    static const PublishedClass<TNoLayoutForm> table({}, {});
    return table;
}
