/*
 * Reads a settings text line by line into sections of trimmed name and value pairs, recording each
 * key line's names in file order. It then answers lookups, case-folded name matches and integer
 * parses from that reading alone. The constructor fills sections_ and keyNames_ once, and
 * ValueText and KeyNames only read them.
 */
#include "IniReference.h"

#include <algorithm>

namespace {

// Any byte up to space counts as blank, so a tab or NUL at a line's end is trimmed too.
bool IsTrimmed(char byte) {
    return static_cast<unsigned char>(byte) <= ' ';
}

std::string_view Trim(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsTrimmed);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsTrimmed).base();
    return first < last ? text.substr(first - text.begin(), last - first) : std::string_view();
}

// A lone CR, a lone LF or a CR LF pair each end one line, so a, CR LF, b, CR, c gives three lines;
// a final terminator adds no empty line.
std::vector<std::string_view> Lines(std::string_view content) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\r' || content[i] == '\n') {
            lines.push_back(content.substr(start, i - start));
            if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

char Upper(char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte;
}

int DigitOf(char byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'a' && byte <= 'z') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'Z') return byte - 'A' + 10;
    return 99;
}

}  // namespace

IniReference::IniReference(std::string_view content) {
    // The product skips an editor's byte-order mark; so does this reading.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    for (const std::string_view raw : Lines(content)) {
        const std::string_view line = Trim(raw);
        if (line.empty()) continue;
        // A comment before any header opens a section named by that comment. No wanted name starts
        // with ';', so lookups never reach it, yet the keys after it still enter keyNames_.
        if (sections_.empty() && line[0] == ';') {
            sections_.push_back({std::string(line), {}});
        } else if (line.size() >= 2 && line[0] == '[' && line.back() == ']') {
            // The name between the brackets is not trimmed, so "[ a ]" names the section " a ".
            sections_.push_back({std::string(line.substr(1, line.size() - 2)), {}});
        } else if (sections_.empty()) {
            // Key lines before any header with no leading comment belong to nothing and are
            // dropped.
            continue;
        } else if (line[0] == ';') {
            // Comments and lines without '=' stay as entries whose name can never match a wanted
            // one.
            sections_.back().entries.emplace_back(line, "");
        } else if (const size_t equals = line.find('='); equals == std::string::npos) {
            sections_.back().entries.emplace_back("", line);
        } else {
            const std::string_view name = Trim(line.substr(0, equals));
            sections_.back().entries.emplace_back(name, Trim(line.substr(equals + 1)));
            if (!name.empty()) keyNames_.emplace_back(sections_.back().name, name);
        }
    }
}

bool IniReference::NamesMatch(std::string_view name, std::string_view wanted) {
    if (wanted.empty() || wanted[0] == ';' || name.size() != wanted.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (Upper(name[i]) != Upper(wanted[i])) return false;
    }
    return true;
}

std::string IniReference::ValueText(std::string_view section, std::string_view key) const {
    for (const Section& candidate : sections_) {
        if (!NamesMatch(candidate.name, section)) continue;
        for (const auto& [name, value] : candidate.entries) {
            if (!NamesMatch(name, key)) continue;
            // One pair of like quotes is stripped: 'a' and "a" give a, while "a' stays as it is.
            const bool quoted = value.size() >= 2 && (value[0] == '"' || value[0] == '\'') &&
                                value.back() == value[0];
            return quoted ? value.substr(1, value.size() - 2) : value;
        }
        // Only the first section of that name is searched; a later section of the same name is
        // never tried.
        return "";
    }
    return "";
}

const std::vector<std::pair<std::string, std::string>>& IniReference::KeyNames() const {
    return keyNames_;
}

std::optional<int32_t> IniReference::Integer(std::string_view text) {
    // At most 255 bytes are parsed. Leading spaces and tabs are skipped, but a trailing blank
    // makes the text no number.
    if (text.empty() || text.size() > 255) return std::nullopt;
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos) return std::nullopt;
    const bool negative = text[at] == '-';
    // The sign comes before the base prefix, so "-0x10" reads as -16.
    if (text[at] == '-' || text[at] == '+') ++at;
    int base = 10;
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16, at += 2;
    } else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X")) {
        base = 16, ++at;
    } else if (rest.starts_with("%")) {
        base = 2, ++at;
    } else if (rest.starts_with("&")) {
        base = 8, ++at;
    }
    const std::string_view digits = text.substr(at);
    if (digits.empty()) return std::nullopt;
    // Every byte must be a digit, even past the point where the value has
    // grown too large; the value stops growing there, so it cannot wrap.
    uint64_t magnitude = 0;
    for (const char byte : digits) {
        // DigitOf gives 99 for a non-digit, which no base reaches.
        if (DigitOf(byte) >= base) return std::nullopt;
        if (magnitude <= 0xFFFF'FFFF) magnitude = magnitude * base + DigitOf(byte);
    }
    if (base == 10) {
        // Decimal text must fit int32 with its sign: -2147483648 is read, while 2147483648 is not.
        if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
        const int64_t value = negative ? -static_cast<int64_t>(magnitude) : magnitude;
        return static_cast<int32_t>(value);
    }
    if (magnitude > 0xFFFF'FFFF) return std::nullopt;
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    // Other bases take any 32-bit pattern as bits and then negate modulo 2^32: "$FFFFFFFF" gives
    // -1, and so does "-$1".
    return static_cast<int32_t>(negative ? 0u - bits : bits);
}
