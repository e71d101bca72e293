// The published fields and handlers of a window class, by name, so that the
// stored layout can fill the fields with the components it makes and bind
// events to handlers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/Exceptions.h"
#include "toolkit/Events.h"

class TComponent;
class TForm;

using TMethod = std::variant<TNotifyEvent, TMouseMoveEvent, TMouseWheelEvent>;

// Resolves handler names of the window being read.
class MethodResolver {
  public:
    virtual ~MethodResolver() = default;
    virtual std::optional<TMethod> Find(std::string_view name) const = 0;

    // The handler of that name as the event type E; unknown names and
    // handlers of another type are errors of the layout.
    template <class E>
    E Require(std::string_view name) const {
        std::optional<TMethod> method = Find(name);
        if (!method) throw EFilerError("Handler " + std::string(name) + " not found");
        if (E* event = std::get_if<E>(&*method)) return *event;
        throw EFilerError("Handler " + std::string(name) + " does not fit the event");
    }
};

class PublishedTable {
  public:
    virtual ~PublishedTable() = default;
    // Stores the component in the field of that name; false when there is
    // no such field or it has another class.
    virtual bool SetField(TForm& form, std::string_view name, TComponent* component) const = 0;
    virtual std::optional<TMethod> Method(TForm& form, std::string_view name) const = 0;
};

template <class F>
class PublishedClass final : public PublishedTable {
  public:
    struct Field {
        std::string_view name;
        std::function<bool(F&, TComponent*)> assign;
    };
    struct Handler {
        std::string_view name;
        std::function<TMethod(F&)> bind;
    };

    PublishedClass(std::vector<Field> fields, std::vector<Handler> handlers)
        : fields_(std::move(fields)), handlers_(std::move(handlers)) {}

    bool SetField(TForm& form, std::string_view name, TComponent* component) const override {
        for (const Field& field : fields_)
            if (field.name == name) return field.assign(static_cast<F&>(form), component);
        return false;
    }

    std::optional<TMethod> Method(TForm& form, std::string_view name) const override {
        for (const Handler& handler : handlers_)
            if (handler.name == name) return handler.bind(static_cast<F&>(form));
        return std::nullopt;
    }

  private:
    std::vector<Field> fields_;
    std::vector<Handler> handlers_;
};

template <class F, class C>
typename PublishedClass<F>::Field PublishField(std::string_view name, C* F::*member) {
    return {name, [member](F& form, TComponent* component) {
                C* typed = dynamic_cast<C*>(component);
                if (typed == nullptr) return false;
                form.*member = typed;
                return true;
            }};
}

template <class F>
typename PublishedClass<F>::Handler PublishMethod(std::string_view name,
                                                  void (F::*method)(TObject*)) {
    return {name, [method](F& form) -> TMethod {
                return TNotifyEvent([&form, method](TObject* sender) { (form.*method)(sender); });
            }};
}

template <class F>
typename PublishedClass<F>::Handler PublishMethod(std::string_view name,
                                                  void (F::*method)(TObject*, TShiftState,
                                                                    std::int32_t, std::int32_t)) {
    return {name, [method](F& form) -> TMethod {
                return TMouseMoveEvent(
                    [&form, method](TObject* sender, TShiftState shift, std::int32_t x,
                                    std::int32_t y) { (form.*method)(sender, shift, x, y); });
            }};
}

template <class F>
typename PublishedClass<F>::Handler PublishMethod(std::string_view name,
                                                  void (F::*method)(TObject*, TShiftState,
                                                                    std::int32_t, TPoint, bool&)) {
    return {name, [method](F& form) -> TMethod {
                return TMouseWheelEvent([&form, method](TObject* sender, TShiftState shift,
                                                        std::int32_t delta, TPoint position,
                                                        bool& handled) {
                    (form.*method)(sender, shift, delta, position, handled);
                });
            }};
}
