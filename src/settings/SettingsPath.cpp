#include "settings/SettingsPath.h"

std::string SettingsPath(std::string_view executablePath) {
    // Backslashes count as separators too, so "a.b\name" has no extension.
    const size_t mark = executablePath.find_last_of("/\\.");
    if (mark != std::string_view::npos && executablePath[mark] == '.') {
        executablePath = executablePath.substr(0, mark);
    }
    std::string path(executablePath);
    path += ".ini";
    return path;
}
