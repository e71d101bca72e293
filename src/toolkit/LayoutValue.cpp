/*
 * Builds layout values of one of three kinds and reads them back, each accessor throwing
 * EFilerError when the kind differs.
 */
#include <limits>

#include "runtime/Exceptions.h"
#include "toolkit/Layout.h"

// Each factory sets the kind and one payload; the other stays at its default.
LayoutValue LayoutValue::Integer(std::int64_t value) {
    LayoutValue result;
    result.kind_ = Kind::Integer;
    result.integer_ = value;
    return result;
}

LayoutValue LayoutValue::String(std::string text) {
    LayoutValue result;
    result.kind_ = Kind::String;
    result.text_ = std::move(text);
    return result;
}

LayoutValue LayoutValue::Identifier(std::string name) {
    LayoutValue result;
    result.kind_ = Kind::Identifier;
    result.text_ = std::move(name);
    return result;
}

std::int32_t LayoutValue::AsInteger() const {
    if (kind_ != Kind::Integer) throw EFilerError("Invalid property value: a number is expected");
    // The parser keeps 64-bit numbers; here they must fit 32 bits, so 3000000000 is rejected
    // rather than wrapped.
    if (integer_ < std::numeric_limits<std::int32_t>::min() ||
        integer_ > std::numeric_limits<std::int32_t>::max())
        throw EFilerError("Invalid property value: " + std::to_string(integer_) +
                          " is out of range");
    return static_cast<std::int32_t>(integer_);
}

const std::string& LayoutValue::AsString() const {
    if (kind_ != Kind::String) throw EFilerError("Invalid property value: a string is expected");
    return text_;
}

const std::string& LayoutValue::AsIdentifier() const {
    if (kind_ != Kind::Identifier)
        throw EFilerError("Invalid property value: an identifier is expected");
    return text_;
}

bool LayoutValue::AsBoolean() const {
    // Only identifiers qualify, matched without regard to case: true and FALSE work, while the
    // string 'True' throws from AsIdentifier.
    const std::string& name = AsIdentifier();
    if (SameName(name, "True")) return true;
    if (SameName(name, "False")) return false;
    throw EFilerError("Invalid property value: " + name + " is not a Boolean");
}
