// The settings file as lines of bytes.
#pragma once

#include <string_view>
#include <vector>

namespace settings {

// The UTF-8 byte-order mark that some editors put before the first line.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits at line feeds, carriage returns and CR LF pairs; a line end at the
// very end starts no further line. The views point into the content.
std::vector<std::string_view> SplitIniLines(std::string_view content);

// Removes every byte from 0 to 32 (control bytes and the blank) at both ends.
std::string_view TrimIniText(std::string_view text);

}  // namespace settings
