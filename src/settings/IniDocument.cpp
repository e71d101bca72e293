/*
 * Holds the parsed sections of a settings text and answers lookups and edits on them, with parsing
 * and formatting left to ParseIniSections and FormatIniSections. A leading byte-order mark is
 * stripped before parsing and only its presence kept, so that Text puts it back ahead of the
 * formatted sections.
 */
#include "settings/IniDocument.h"

#include "settings/IniLines.h"
#include "settings/IniLookup.h"
#include "settings/IniSections.h"

namespace settings {

IniDocument::IniDocument(std::string_view content)
    : hasByteOrderMark_(content.starts_with(kByteOrderMark)) {
    if (hasByteOrderMark_) content.remove_prefix(kByteOrderMark.size());
    sections_ = ParseIniSections(content);
}

std::string IniDocument::ValueText(std::string_view section, std::string_view ident,
                                   std::string_view defaultValue) const {
    const TIniFileSection* found = FindIniNamed(sections_, section);
    if (!found) return std::string(defaultValue);
    const TIniFileKey* key = FindIniNamed(found->Entries, ident);
    if (!key) return std::string(defaultValue);
    return std::string(UnquoteIniValue(key->Value));
}

void IniDocument::SetValue(std::string_view section, std::string_view ident,
                           std::string_view value) {
    TIniFileSection* target = FindIniNamed(sections_, section);
    // A new section is never the leading comment and starts without lines.
    if (!target) target = &sections_.emplace_back(TIniFileSection{std::string(section), false, {}});
    if (TIniFileKey* key = FindIniNamed(target->Entries, ident)) {
        // The value is stored as given, with no quotes added, while ValueText strips one pair on
        // the way out.
        key->Value = value;
    } else {
        target->Entries.push_back({std::string(ident), std::string(value)});
    }
}

std::string IniDocument::Text() const {
    std::string text = hasByteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    text += FormatIniSections(sections_);
    return text;
}

}  // namespace settings
