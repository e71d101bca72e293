#include "settings/IniSections.h"

#include "settings/IniLines.h"

namespace settings {
namespace {

bool IsHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

TIniFileKey ParseEntry(std::string_view line) {
    if (line.front() == ';') return {std::string(line), {}};
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {{}, std::string(line)};
    return {std::string(TrimIniText(line.substr(0, equals))),
            std::string(TrimIniText(line.substr(equals + 1)))};
}

bool IsCommentEntry(const TIniFileKey& entry) {
    // A name beginning with ";" can only come from a comment line when the
    // value is empty; a caller's key of that name still carries its value.
    return !entry.Name.empty() && entry.Name.front() == ';' && entry.Value.empty();
}

}  // namespace

TIniFileSectionList ParseIniSections(std::string_view content) {
    TIniFileSectionList sections;
    for (std::string_view rawLine : SplitIniLines(content)) {
        const std::string_view line = TrimIniText(rawLine);
        if (line.empty()) continue;
        if (line.front() == ';' && sections.empty()) {
            sections.push_back({std::string(line), true, {}});
        } else if (IsHeader(line)) {
            sections.push_back({std::string(line.substr(1, line.size() - 2)), false, {}});
        } else if (!sections.empty()) {
            sections.back().Entries.push_back(ParseEntry(line));
        }
    }
    return sections;
}

std::string FormatIniSections(const TIniFileSectionList& sections) {
    std::string text;
    for (size_t index = 0; index < sections.size(); ++index) {
        const TIniFileSection& section = sections[index];
        if (section.IsLeadingComment) {
            text += section.Name;
        } else {
            // A header whose name begins with ";" is written as the header it
            // was read from, so the user's line survives the rewrite.
            text += '[';
            text += section.Name;
            text += ']';
        }
        text += '\n';
        for (const TIniFileKey& entry : section.Entries) {
            text += entry.Name;
            if (!IsCommentEntry(entry)) {
                text += '=';
                text += entry.Value;
            }
            text += '\n';
        }
        if (index + 1 < sections.size() && !section.IsLeadingComment) text += '\n';
    }
    return text;
}

}  // namespace settings
