// One section of the settings file with its lines in file order.
#pragma once

#include <string>
#include <vector>

#include "settings/IniFileKey.h"

struct TIniFileSection {
    // The text between the brackets exactly as written, or the whole line
    // for the comment that opens the file.
    std::string Name;
    // Set for that opening comment, which is written back as the bare line.
    // A header such as "[;old]" also gives a name beginning with ";", so the
    // name alone cannot tell the two apart.
    bool IsLeadingComment = false;
    TIniFileKeyList Entries;
};

using TIniFileSectionList = std::vector<TIniFileSection>;
