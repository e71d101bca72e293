// Reading the settings file once, when the settings object is made.
#pragma once

#include <optional>
#include <string>

namespace settings {

// The whole content, or nothing when no file exists at the path (no file is
// created then). A directory reads as empty. Throws EFOpenError when the
// file cannot be opened for any other reason than that it does not exist,
// or another process holds it locked for writing.
std::optional<std::string> ReadSettingsFile(const std::string& path);

}  // namespace settings
