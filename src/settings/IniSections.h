// Turning the settings text into sections and back.
#pragma once

#include <string>
#include <string_view>

#include "settings/IniFileSection.h"

namespace settings {

// Builds the sections from the lines of the content. Lines before the first
// header are dropped unless a comment line among them opens the file; a line
// that is neither a header nor inside a section is dropped too.
TIniFileSectionList ParseIniSections(std::string_view content);

// The text a rewrite puts in the file: trimmed lines, each ended by a line
// feed, one empty line between sections.
std::string FormatIniSections(const TIniFileSectionList& sections);

}  // namespace settings
