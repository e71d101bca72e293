// The settings class's typed reads and writes over a text held in memory:
// what TIniFile does with the same document, without the file, so that the
// reader, the lookups and the rewrite's formatting can be fuzzed at memory
// speed. The file-backed target checks that TIniFile writes exactly this
// text.
#pragma once

#include <string>
#include <string_view>

#include "settings/CustomIniFile.h"
#include "settings/IniDocument.h"

class SettingsInMemory : public TCustomIniFile {
  public:
    explicit SettingsInMemory(std::string_view content)
        : TCustomIniFile("settings.ini"), document_(content) {}

    std::string ValueText(std::string_view section, std::string_view key) const {
        return ReadString(section, key, {});
    }
    // What the last write would have put in the file.
    const std::string& Text() const { return text_; }

  protected:
    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view defaultValue) const override {
        return document_.ValueText(section, ident, defaultValue);
    }
    void WriteString(std::string_view section, std::string_view ident,
                     std::string_view value) override {
        document_.SetValue(section, ident, value);
        text_ = document_.Text();
        document_ = settings::IniDocument(text_);
    }

  private:
    settings::IniDocument document_;
    std::string text_;
};
