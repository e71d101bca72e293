// Where the clock keeps its settings: beside the executable, with the file
// name's extension replaced by ".ini".
#pragma once

#include <string>
#include <string_view>

// The executable path with the extension of its file name replaced by ".ini",
// or ".ini" appended when the file name has none. An empty executable path
// gives ".ini", which then lies in the current working directory.
std::string SettingsPath(std::string_view executablePath);
