/*
 * Owns components through the vector of unique pointers and destroys them from its back, so the
 * last created dies first; each one is moved out of the list before it is marked as destroying and
 * freed.
 */
#include "toolkit/Component.h"

#include <algorithm>

#include "runtime/Exceptions.h"
#include "toolkit/Layout.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() {
    DestroyComponents();
}

// Reached only when no derived class claimed the name, so an unknown property in a stored layout
// fails the whole reading.
void TComponent::ReadProperty(std::string_view name, const LayoutValue&, const MethodResolver&) {
    throw EFilerError("Unknown property " + std::string(name) + " of " + name_);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        // Taken out first, so that the list stays whole while it dies.
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
        last->BeginDestroying();
        last.reset();
    }
}

void TComponent::DestroyComponent(TComponent* component) {
    auto found = std::ranges::find(components_, component, &std::unique_ptr<TComponent>::get);
    if (found == components_.end()) return;
    // Taken out first, as above.
    std::unique_ptr<TComponent> taken = std::move(*found);
    components_.erase(found);
    taken->BeginDestroying();
}
