/*
 * Builds the names and the write that both settings targets use, all taken from the input and its
 * plain reading, and checks the form of a rewritten text. NamesToRead extends FixedNamesToRead
 * with each file key twice, and ChooseWrite uses the input's hash to pick a name that passes
 * IsWritableSection and IsWritableKey, falling back to the clock's own key.
 */
#include "IniChecks.h"

#include <tuple>

#include "InputHash.h"

namespace {

// Names grow two at a time from the six fixed ones, so the list stops at exactly this many when
// the file has enough keys.
constexpr size_t kMostNamesChecked = 64;

std::string WithCase(std::string text, bool upper) {
    for (char& byte : text) {
        if (upper && byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 32);
        if (!upper && byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
    }
    return text;
}

// Names that a caller can write and find again: a section name that a
// header line can carry and a lookup can match, and a key name that comes
// back unchanged from the rewrite's "name=value" line. Others (a key with
// "=" in it, say) are the caller's mistake, and the clock makes none.
bool IsWritableSection(std::string_view name) {
    return !name.empty() && name[0] != ';' && name.find_first_of("\r\n") == std::string::npos;
}

// A plain reading trims key names, so a name with a blank or control byte at either end, or with
// an '=', would come back as some other key.
bool IsWritableKey(std::string_view name) {
    auto blank = [](char byte) { return static_cast<unsigned char>(byte) <= ' '; };
    return IsWritableSection(name) && name.find('=') == std::string::npos && !blank(name.front()) &&
           !blank(name.back());
}

// Cuts 1 to 12 bytes starting at hash % size, and substr stops at the end: size 10 and start 8
// give at most 2 bytes. An empty input gives an empty name, which the checks reject.
std::string NameFromInput(std::string_view input, uint64_t hash) {
    if (input.empty()) return {};
    const size_t start = hash % input.size();
    return std::string(input.substr(start, 1 + (hash >> 16) % 12));
}

}  // namespace

std::string Describe(const KeyName& name) {
    return "[" + QuotedBytes(name.section) + "] " + QuotedBytes(name.key);
}

bool Matches(const KeyName& name, const KeyName& wanted) {
    return IniReference::NamesMatch(name.section, wanted.section) &&
           IniReference::NamesMatch(name.key, wanted.key);
}

std::vector<KeyName> FixedNamesToRead() {
    // The last three cannot be found: an empty section, an empty key, and a section that starts
    // like a comment.
    return {{"Defaults", "Brightness"}, {"Defaults", "UTC"}, {"Defaults", "Inverse"},
            {"", "Brightness"},         {"Defaults", ""},    {";Defaults", "Brightness"}};
}

std::vector<KeyName> NamesToRead(const IniReference& reference) {
    std::vector<KeyName> names = FixedNamesToRead();
    for (const auto& [section, key] : reference.KeyNames()) {
        if (names.size() >= kMostNamesChecked) break;
        names.push_back({section, key});
        // Upper-case section and lower-case key, so a lookup must fold case both ways.
        names.push_back({WithCase(section, true), WithCase(key, false)});
    }
    return names;
}

IntegerWrite ChooseWrite(std::string_view input, const IniReference& reference) {
    const uint64_t hash = InputHash(input);
    // The value is the hash's top 32 bits. The name stays the clock's own unless a candidate
    // passes the checks below, which an empty candidate (case 0, or no file keys) never does.
    IntegerWrite write{{"Defaults", "Brightness"}, static_cast<int32_t>(hash >> 32)};
    const auto existing = reference.KeyNames();
    KeyName candidate;
    switch (hash % 4) {
        case 1:
        case 2:
            if (existing.empty()) break;
            // A file key may sit in the section a plain reading opens for a leading comment; that
            // name starts with ';' and is rejected below.
            std::tie(candidate.section, candidate.key) = existing[(hash >> 8) % existing.size()];
            if (hash & 0x100000) candidate.key = WithCase(candidate.key, true);
            break;
        case 3:
            candidate = {NameFromInput(input, hash >> 4), NameFromInput(input, hash >> 24)};
            break;
    }
    if (IsWritableSection(candidate.section) && IsWritableKey(candidate.key)) {
        write.name = candidate;
    }
    return write;
}

void CheckRewriteForm(std::string_view written) {
    if (written.find('\r') != std::string_view::npos) {
        ReportBrokenInvariant("the rewrite holds a carriage return");
    }
    if (written.empty() || written.back() != '\n') {
        ReportBrokenInvariant("the rewrite does not end in a line feed");
    }
    // Starting as if an empty line came before makes an empty first line break the rule.
    bool previousEmpty = true;
    for (size_t start = 0; start < written.size();) {
        const size_t end = written.find('\n', start);
        const std::string_view line = written.substr(start, end - start);
        start = end + 1;
        if (line.empty() && previousEmpty) {
            ReportBrokenInvariant("the rewrite holds an empty line first or two in a row");
        }
        previousEmpty = line.empty();
        if (!line.empty() && (static_cast<unsigned char>(line.front()) <= ' ' ||
                              static_cast<unsigned char>(line.back()) <= ' ')) {
            ReportBrokenInvariant("the rewrite holds an untrimmed line " + QuotedBytes(line));
        }
    }
}

void ReportBadRead(std::string_view when, const KeyName& name, std::string_view what) {
    ReportBrokenInvariant(std::string(when) + ", " + Describe(name) + ": " + std::string(what));
}
