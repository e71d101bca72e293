// The settings text in memory: its sections, a value looked up or changed by
// name, and the text a rewrite puts in the file. The file itself is left to
// TIniFile.
#pragma once

#include <string>
#include <string_view>

#include "settings/IniFileSection.h"

namespace settings {

class IniDocument {
  public:
    IniDocument() = default;
    // The content as the file holds it; an editor's byte-order mark is
    // skipped here and given back by Text().
    explicit IniDocument(std::string_view content);

    // The value of the first key of that name in the first section of that
    // name, without one pair of enclosing quotes; the default when either is
    // missing.
    std::string ValueText(std::string_view section, std::string_view ident,
                          std::string_view defaultValue) const;
    // Changes the first such key, or adds it at the end of the section,
    // adding the section at the end when there is none.
    void SetValue(std::string_view section, std::string_view ident, std::string_view value);
    // The whole text for the file.
    std::string Text() const;

  private:
    TIniFileSectionList sections_;
    bool hasByteOrderMark_ = false;
};

}  // namespace settings
