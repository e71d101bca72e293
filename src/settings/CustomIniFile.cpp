/*
 * Typed reads and writes built on the two text hooks a subclass supplies: numbers and flags are
 * read by asking ReadString for the value text, and integers are written back as decimal text
 * through WriteString.
 */
#include "settings/CustomIniFile.h"

#include <utility>

#include "settings/IniInteger.h"

TCustomIniFile::TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

TCustomIniFile::~TCustomIniFile() = default;

const std::string& TCustomIniFile::FileName() const {
    return fileName_;
}

int32_t TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident,
                                    int32_t defaultValue) const {
    // An empty default turns a missing key into empty text, which ParseIniInteger rejects, so
    // value_or hands back the caller's default.
    return settings::ParseIniInteger(ReadString(section, ident, {})).value_or(defaultValue);
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident,
                              bool defaultValue) const {
    const std::string text = ReadString(section, ident, {});
    // Only the first byte is looked at: "10" and "1x" read true, "true" and "yes" false.
    return text.empty() ? defaultValue : text.front() == '1';
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int32_t value) {
    WriteString(section, ident, std::to_string(value));
}
