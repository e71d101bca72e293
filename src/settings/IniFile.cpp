#include "settings/IniFile.h"

#include "settings/SettingsFileReader.h"
#include "settings/SettingsFileWriter.h"

TIniFile::TIniFile(const std::string& fileName) : TCustomIniFile(fileName) {
    if (auto content = settings::ReadSettingsFile(fileName)) {
        document_ = settings::IniDocument(*content);
    }
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) const {
    return document_.ValueText(section, ident, defaultValue);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident,
                           std::string_view value) {
    document_.SetValue(section, ident, value);
    const std::string text = document_.Text();
    settings::RewriteSettingsFile(FileName(), text);
    // Rebuilt from what was written, so memory holds exactly what a fresh
    // read of the file would give.
    document_ = settings::IniDocument(text);
}
