/*
 * Compares section and key names with ASCII letter case folded, and strips one pair of matching
 * quotes from a value. The unquoted result is a view into the caller's text.
 */
#include "settings/IniLookup.h"

namespace settings {
namespace {

char FoldAsciiCase(char byte) {
    return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
}

}  // namespace

bool IniNameMatches(std::string_view name, std::string_view wanted) {
    // The size check comes first so the byte-by-byte comparison always runs over two ranges of
    // equal length.
    if (wanted.empty() || wanted.front() == ';' || name.size() != wanted.size()) return false;
    return std::equal(name.begin(), name.end(), wanted.begin(),
                      [](char a, char b) { return FoldAsciiCase(a) == FoldAsciiCase(b); });
}

std::string_view UnquoteIniValue(std::string_view value) {
    // Both ends must carry the same quote character, so "a' and a lone quote are returned
    // unchanged.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace settings
