/*
 * Splits the file content into lines and trims them. Both work on views into the caller's buffer,
 * so the content must outlive the results.
 */
#include "settings/IniLines.h"

namespace settings {

std::vector<std::string_view> SplitIniLines(std::string_view content) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t position = 0;
    while (position < content.size()) {
        const char byte = content[position];
        if (byte != '\n' && byte != '\r') {
            ++position;
            continue;
        }
        lines.push_back(content.substr(start, position - start));
        ++position;
        // A CR directly followed by LF counts as one line end: "a\r\nb\n" gives "a" and "b", while
        // "a\n\nb" gives "a", "" and "b".
        if (byte == '\r' && position < content.size() && content[position] == '\n') ++position;
        start = position;
    }
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

std::string_view TrimIniText(std::string_view text) {
    auto isBlank = [](char byte) { return static_cast<unsigned char>(byte) <= 32; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace settings
