// The settings file: read whole when opened, rewritten whole on every write.
#pragma once

#include <string>
#include <string_view>

#include "settings/CustomIniFile.h"
#include "settings/IniDocument.h"

class TIniFile : public TCustomIniFile {
  public:
    // Reads the file when anything exists at the path; a missing file leaves
    // the object empty and creates nothing. Throws EFOpenError when the file
    // exists but cannot be read, or another process holds it locked.
    explicit TIniFile(const std::string& fileName);

  protected:
    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view defaultValue) const override;
    // Changes the copy in memory, then rewrites the whole file from it.
    // Throws EFCreateError or EWriteError; the change stays in memory then, to
    // be saved by the next write that succeeds.
    void WriteString(std::string_view section, std::string_view ident,
                     std::string_view value) override;

  private:
    settings::IniDocument document_;
};
