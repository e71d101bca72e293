/*
 * Turns stored layout text into a LayoutObject tree. LayoutReader consumes the text from the front
 * one trimmed non-blank line at a time, counting lines so each error names the line it stopped on;
 * ReadObject recurses for nested objects and ReadValue picks a value's kind by its first
 * character.
 */
#include "toolkit/Layout.h"

#include <cctype>
#include <charconv>

#include "runtime/Exceptions.h"

namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads the layout line by line: each line opens an object, ends one, or
// sets one property of the innermost open object.
class LayoutReader {
  public:
    explicit LayoutReader(std::string_view text) : rest_(text) {}

    // Exactly one root object is allowed: text that is blank throughout fails as empty, and any
    // non-blank line after the root's end fails.
    LayoutObject ReadRoot() {
        std::string_view line;
        if (!NextLine(line)) Fail("the layout is empty");
        LayoutObject root = ReadObject(line);
        if (NextLine(line)) Fail("text after the end of the root object");
        return root;
    }

  private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw EFilerError("Layout line " + std::to_string(lineNumber_) + ": " + why);
    }

    // The next line that is not blank, trimmed.
    bool NextLine(std::string_view& line) {
        while (!rest_.empty()) {
            std::size_t end = rest_.find('\n');
            line = rest_.substr(0, end);
            rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
            // Blank lines count too, so lineNumber_ is the 1-based number of the line just
            // returned; Trim also drops the '\r' of CRLF text.
            ++lineNumber_;
            line = Trim(line);
            if (!line.empty()) return true;
        }
        return false;
    }

    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
        return text;
    }

    // Dots are name characters, so Font.Height reads as one name.
    std::string_view TakeName(std::string_view& text) {
        std::size_t length = 0;
        while (length < text.size() && (IsNameChar(text[length]) || text[length] == '.')) ++length;
        if (length == 0) Fail("a name is expected");
        std::string_view name = text.substr(0, length);
        text = Trim(text.substr(length));
        return name;
    }

    LayoutObject ReadObject(std::string_view header) {
        if (!header.starts_with("object ")) Fail("\"object\" is expected");
        // substr(6) drops the keyword and leaves the space for Trim, so "object Label1 : TLabel"
        // and "object Label1: TLabel" both give name Label1 and class TLabel.
        header = Trim(header.substr(6));
        LayoutObject object;
        object.name = TakeName(header);
        if (header.empty() || header.front() != ':') Fail("\":\" is expected after the name");
        header = Trim(header.substr(1));
        object.className = TakeName(header);
        if (!header.empty()) Fail("unexpected text after the class name");

        std::string_view line;
        while (NextLine(line)) {
            // "end" must stand alone on its line; children are kept in the order they appear.
            if (line == "end") return object;
            if (line.starts_with("object ")) {
                object.children.push_back(ReadObject(line));
                continue;
            }
            std::string_view property = line;
            std::string name(TakeName(property));
            if (property.empty() || property.front() != '=') Fail("\"=\" is expected");
            object.properties.emplace_back(std::move(name), ReadValue(Trim(property.substr(1))));
        }
        // Only reached when the text runs out inside this object; Fail does not return.
        Fail("\"end\" is missing for " + object.name);
    }

    LayoutValue ReadValue(std::string_view text) {
        if (text.empty()) Fail("a value is expected");
        if (text.front() == '\'') return LayoutValue::String(ReadString(text));
        // A leading '-' or digit makes the whole value a number: "12px", a lone "-" or a value
        // beyond the 64-bit range fails instead of falling back to an identifier.
        if (text.front() == '-' || std::isdigit(static_cast<unsigned char>(text.front()))) {
            std::int64_t number = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (error != std::errc() || end != text.data() + text.size())
                Fail("\"" + std::string(text) + "\" is not a whole number");
            return LayoutValue::Integer(number);
        }
        std::string_view rest = text;
        std::string name(TakeName(rest));
        if (!rest.empty()) Fail("unexpected text after " + name);
        return LayoutValue::Identifier(std::move(name));
    }

    std::string ReadString(std::string_view text) {
        std::string value;
        // i starts past the opening quote; a doubled quote adds one quote and goes on, so 'it''s'
        // reads as it's.
        std::size_t i = 1;
        for (;;) {
            if (i >= text.size()) Fail("the string is not closed");
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    value += '\'';
                    i += 2;
                    continue;
                }
                break;
            }
            value += text[i++];
        }
        // The closing quote must be the line's last character, so a string cannot be followed by
        // more text.
        if (i + 1 != text.size()) Fail("unexpected text after the string");
        return value;
    }

    std::string_view rest_;
    int lineNumber_ = 0;
};

}  // namespace

LayoutObject ParseLayout(std::string_view text) {
    return LayoutReader(text).ReadRoot();
}

bool SameName(std::string_view a, std::string_view b) {
    // Lengths are compared first, then each byte pair through tolower, so "CAPTION" matches
    // "Caption".
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
