// What the two settings targets share: the names they read, the write they
// make, and the checks of reads and of the rewritten text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BrokenInvariant.h"
#include "IniReference.h"

struct KeyName {
    std::string section;
    std::string key;
};

struct IntegerWrite {
    KeyName name;
    int32_t value;
};

std::string Describe(const KeyName& name);

// Whether a lookup of the wanted name finds the key of the other.
bool Matches(const KeyName& name, const KeyName& wanted);

// The clock's own three keys, and names no lookup may find.
std::vector<KeyName> FixedNamesToRead();

// Those, and the keys of the file under the names it gives them and with
// their case changed.
std::vector<KeyName> NamesToRead(const IniReference& reference);

// Chosen from the input so that mutations move it around: the clock's own
// write, a key already in the file, or names cut from the input's bytes.
IntegerWrite ChooseWrite(std::string_view input, const IniReference& reference);

// Line feeds only, the last line ended too, every line trimmed, at most one
// empty line in a row and none first.
void CheckRewriteForm(std::string_view written);

// Makes the write through the settings class's WriteInteger, which must
// not throw.
template <class Settings>
void Write(Settings& settings, const IntegerWrite& write) {
    try {
        settings.WriteInteger(write.name.section, write.name.key, write.value);
    } catch (const std::exception& error) {
        ReportBrokenInvariant("writing " + Describe(write.name) + " threw: " + error.what());
    }
}

[[noreturn]] void ReportBadRead(std::string_view when, const KeyName& name, std::string_view what);

// The value text of the name equals that of the plain reading; returns it.
template <class Settings>
std::string CheckValueText(const Settings& settings, const IniReference& reference,
                           const KeyName& name, std::string_view when) {
    const std::string text = settings.ValueText(name.section, name.key);
    const std::string expected = reference.ValueText(name.section, name.key);
    if (text != expected) {
        ReportBadRead(
            when, name,
            "value text " + QuotedBytes(text) + ", a plain reading gives " + QuotedBytes(expected));
    }
    return text;
}

// The integer and boolean reads of the name agree with its value text. Each
// is asked with a default that the value cannot give, so that returning the
// default where the value counts shows, and the other way round; a boolean
// read of an empty value is asked with both, as it can only give the default.
template <class Settings>
void CheckTypedReads(const Settings& settings, const KeyName& name, std::string_view text,
                     std::string_view when) {
    constexpr int32_t kIntegerDefault = 0x5A5A5A5A;
    const std::optional<int32_t> number = IniReference::Integer(text);
    const int32_t fallback = number ? ~*number : kIntegerDefault;
    const int32_t read = settings.ReadInteger(name.section, name.key, fallback);
    if (read != number.value_or(fallback)) {
        ReportBadRead(when, name,
                      "integer read " + std::to_string(read) + " from " + QuotedBytes(text));
    }
    const bool isOne = !text.empty() && text[0] == '1';
    for (const bool boolFallback : {!isOne, isOne}) {
        const bool expected = text.empty() ? boolFallback : isOne;
        if (settings.ReadBool(name.section, name.key, boolFallback) != expected) {
            ReportBadRead(when, name, "boolean read wrong from " + QuotedBytes(text));
        }
        if (!text.empty()) break;
    }
}

// Every value text, integer and boolean read of the names equals that of the
// plain reading, and no read throws. Settings is TIniFile or
// SettingsInMemory, each with its value texts made visible. A typed read is
// the value text's, read the same way, so it is checked once for each text:
// on the first name that has it, and not at all when only the lookups are in
// question.
enum class TypedReads { kChecked, kLeftOut };

template <class Settings>
void CheckReads(const Settings& settings, const IniReference& reference,
                const std::vector<KeyName>& names, std::string_view when,
                TypedReads typed = TypedReads::kChecked) {
    std::vector<std::string> typedChecked;
    for (const KeyName& name : names) {
        try {
            std::string text = CheckValueText(settings, reference, name, when);
            if (typed == TypedReads::kLeftOut ||
                std::find(typedChecked.begin(), typedChecked.end(), text) != typedChecked.end()) {
                continue;
            }
            CheckTypedReads(settings, name, text, when);
            typedChecked.push_back(std::move(text));
        } catch (const std::exception& error) {
            ReportBadRead(when, name, std::string("a read threw: ") + error.what());
        }
    }
}
