/*
 * Keeps one platform timeout in step with the timer's properties: every setter, Loaded and the
 * destructor go through UpdateTimer, which stops any running timeout and starts a new one only
 * when all conditions hold.
 */
#include "toolkit/Timer.h"

#include "runtime/Exceptions.h"
#include "toolkit/Application.h"
#include "toolkit/Layout.h"
#include "toolkit/PublishedMethods.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    // Marking destruction first makes UpdateTimer only stop the timeout, so no callback holding
    // this outlives the object.
    BeginDestroying();
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t interval) {
    if (interval == interval_) return;
    interval_ = interval;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    // Handlers cannot be compared, so only unbound-to-unbound is no change.
    if (!handler && !onTimer_) return;
    onTimer_ = std::move(handler);
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    // Properties read while loading start nothing; the timeout starts here once, with all of them
    // set.
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    if (timer_ != 0) {
        TheWidgetSet().StopTimer(timer_);
        timer_ = 0;
    }
    if (!enabled_ || interval_ == 0 || !onTimer_ || Loading() || Destroying()) return;
    timer_ = TheWidgetSet().StartTimer(interval_, [this] { Expired(); });
    // On failure timer_ stays 0, so Running() is false.
    if (timer_ == 0) throw EOutOfResources("No timers available");
}

void TTimer::Expired() {
    // The handler may rebind OnTimer; the one that was due runs to its end.
    TNotifyEvent handler = onTimer_;
    CallHandler([&] { handler(this); });
}

void TTimer::ReadProperty(std::string_view name, const LayoutValue& value,
                          const MethodResolver& methods) {
    if (SameName(name, "Enabled")) {
        SetEnabled(value.AsBoolean());
    } else if (SameName(name, "Interval")) {
        std::int32_t interval = value.AsInteger();
        // Checked before the cast, which would turn -1 into 4294967295.
        if (interval < 0) throw EFilerError("Interval must not be negative");
        SetInterval(static_cast<std::uint32_t>(interval));
    } else if (SameName(name, "OnTimer")) {
        SetOnTimer(methods.Require<TNotifyEvent>(value.AsIdentifier()));
    } else if (SameName(name, "left") || SameName(name, "top")) {
        // Where the timer sat on the design surface: nothing at run time.
        value.AsInteger();
    } else {
        TComponent::ReadProperty(name, value, methods);
    }
}
