// A repeating timer, running exactly while it is enabled, has an interval
// and a handler, and is neither being loaded nor destroyed.
#pragma once

#include <cstdint>

#include "toolkit/Component.h"
#include "toolkit/Events.h"
#include "toolkit/WidgetSet.h"

class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    std::uint32_t Interval() const { return interval_; }
    bool Running() const { return timer_ != 0; }

    // Assigning the value in force does nothing: a running timer is neither
    // restarted nor prolonged. Any real change restarts it with a full
    // interval. Throws EOutOfResources "No timers available" when the
    // platform has no timer to give.
    void SetEnabled(bool enabled);
    void SetInterval(std::uint32_t interval);
    void SetOnTimer(TNotifyEvent handler);

    void ReadProperty(std::string_view name, const LayoutValue& value,
                      const MethodResolver& methods) override;
    void Loaded() override;

  private:
    void UpdateTimer();
    void Expired();

    bool enabled_ = true;
    std::uint32_t interval_ = 1000;
    TNotifyEvent onTimer_;
    TimerId timer_ = 0;
};
