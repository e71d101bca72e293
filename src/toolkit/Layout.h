// The stored layout of a window: a text description carried inside the
// program, read in stream order. Each object is written as
//
//   object <Name>: <Class>
//     <Property> = <value>
//     object ... end
//   end
//
// with values that are whole numbers, 'quoted strings' (a quote inside is
// written twice) or identifiers. Names, like the identifiers of the
// language the layouts come from, match without regard to ASCII case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LayoutValue {
  public:
    enum class Kind { Integer, String, Identifier };

    static LayoutValue Integer(std::int64_t value);
    static LayoutValue String(std::string text);
    static LayoutValue Identifier(std::string name);

    Kind GetKind() const { return kind_; }
    // Each throws when the value is of another kind or out of range.
    std::int32_t AsInteger() const;
    const std::string& AsString() const;
    const std::string& AsIdentifier() const;
    bool AsBoolean() const;  // the identifiers True and False

  private:
    Kind kind_ = Kind::Integer;
    std::int64_t integer_ = 0;
    std::string text_;
};

struct LayoutObject {
    std::string name;
    std::string className;
    std::vector<std::pair<std::string, LayoutValue>> properties;
    std::vector<LayoutObject> children;
};

// Throws EFilerError with the line number when the text is not well formed.
LayoutObject ParseLayout(std::string_view text);

// Equal names in the stored layout's sense: ASCII letters in either case.
bool SameName(std::string_view a, std::string_view b);
