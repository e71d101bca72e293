// Typed reads and writes of a settings file on top of its value texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TCustomIniFile {
  public:
    explicit TCustomIniFile(std::string fileName);
    virtual ~TCustomIniFile();
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const std::string& FileName() const;

    // The default whenever the value is missing, empty or not a number.
    int32_t ReadInteger(std::string_view section, std::string_view ident,
                        int32_t defaultValue) const;
    // True exactly when the value starts with "1"; the default when it is
    // missing or empty.
    bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const;
    // Stores the value in decimal and saves the file at once.
    void WriteInteger(std::string_view section, std::string_view ident, int32_t value);

  protected:
    virtual std::string ReadString(std::string_view section, std::string_view ident,
                                   std::string_view defaultValue) const = 0;
    virtual void WriteString(std::string_view section, std::string_view ident,
                             std::string_view value) = 0;

  private:
    std::string fileName_;
};
