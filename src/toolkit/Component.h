// A named part of a window. The owner keeps its components alive and
// destroys them, last created first, when it goes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Events.h"

class LayoutValue;
class MethodResolver;

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }

    // Takes ownership of a component made with this one as its owner.
    template <class T>
    T* Adopt(std::unique_ptr<T> component) {
        T* raw = component.get();
        components_.push_back(std::move(component));
        return raw;
    }
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

    bool Loading() const { return loading_; }
    bool Destroying() const { return destroying_; }

    // Stored layout: one property value, then the end of the whole reading.
    virtual void ReadProperty(std::string_view name, const LayoutValue& value,
                              const MethodResolver& methods);
    virtual void BeginLoading() { loading_ = true; }
    virtual void Loaded() { loading_ = false; }

  protected:
    void BeginDestroying() { destroying_ = true; }
    void DestroyComponents();
    // Destroys one component that this one owns; others stay.
    void DestroyComponent(TComponent* component);

  private:
    std::string name_;
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> components_;
    bool loading_ = false;
    bool destroying_ = false;
};
