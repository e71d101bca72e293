// A program that reads its settings file, wherever it lies, saves a level in
// it and prints that file's path: started from a test at a path of its
// choice.
#include <cstdio>

#include "runtime/ExecutablePath.h"
#include "settings/IniFile.h"
#include "settings/SettingsPath.h"

int main() {
    const std::string path = SettingsPath(runtime::ExecutablePath());
    TIniFile(path).WriteInteger("Defaults", "Brightness", 72);
    std::fputs(path.c_str(), stdout);
    return 0;
}
