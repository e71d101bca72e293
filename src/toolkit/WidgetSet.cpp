/*
 * Holds the one widget set pointer; TheWidgetSet throws logic_error until SetWidgetSet installs a
 * non-null one.
 */
#include "toolkit/WidgetSet.h"

#include <stdexcept>

namespace {
WidgetSet* installed = nullptr;
}  // namespace

WidgetSet& TheWidgetSet() {
    if (installed == nullptr) throw std::logic_error("no widget set is installed");
    return *installed;
}

void SetWidgetSet(WidgetSet* widgetSet) {
    installed = widgetSet;
}
