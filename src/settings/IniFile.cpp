#include "settings/IniFile.h"

#include "settings/IniLines.h"
#include "settings/IniLookup.h"
#include "settings/IniSections.h"
#include "settings/SettingsFileReader.h"
#include "settings/SettingsFileWriter.h"

TIniFile::TIniFile(const std::string& fileName) : TCustomIniFile(fileName) {
    if (auto content = settings::ReadSettingsFile(fileName)) LoadText(*content);
}

void TIniFile::LoadText(std::string_view text) {
    hasByteOrderMark_ = text.starts_with(settings::kByteOrderMark);
    if (hasByteOrderMark_) text.remove_prefix(settings::kByteOrderMark.size());
    sections_ = settings::ParseIniSections(text);
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) const {
    const TIniFileSection* found = settings::FindIniNamed(sections_, section);
    if (!found) return std::string(defaultValue);
    const TIniFileKey* key = settings::FindIniNamed(found->Entries, ident);
    if (!key) return std::string(defaultValue);
    return std::string(settings::UnquoteIniValue(key->Value));
}

void TIniFile::WriteString(std::string_view section, std::string_view ident,
                           std::string_view value) {
    TIniFileSection* target = settings::FindIniNamed(sections_, section);
    if (!target) target = &sections_.emplace_back(TIniFileSection{std::string(section), false, {}});
    if (TIniFileKey* key = settings::FindIniNamed(target->Entries, ident)) {
        key->Value = value;
    } else {
        target->Entries.push_back({std::string(ident), std::string(value)});
    }

    std::string text = hasByteOrderMark_ ? std::string(settings::kByteOrderMark) : std::string();
    text += settings::FormatIniSections(sections_);
    settings::RewriteSettingsFile(FileName(), text);
    // Rebuilt from what was written, so memory holds exactly what a fresh
    // read of the file would give.
    LoadText(text);
}
