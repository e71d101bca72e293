// One line inside a section of the settings file.
#pragma once

#include <string>
#include <vector>

// A key ("name=value"), a comment line (the whole line as the name, no
// value) or a line without a name (empty name, the text as the value).
// Only keys are ever found by a lookup; the others are carried along so that
// a rewrite keeps them.
struct TIniFileKey {
    std::string Name;
    std::string Value;
};

using TIniFileKeyList = std::vector<TIniFileKey>;
