// Fuzzes the settings file class the way the clock uses it: the input is the
// file's content, opened from a real file, read, written once through the
// class and read back. Besides crashes and sanitizer reports it stops on any
// broken promise of the class:
// - every value text, integer and boolean read equals that of a plain second
//   reading of the same text (IniReference), and no read throws;
// - after a write the key reads back the value written, every other key
//   reads what it read before, and the object reads what the file holds;
// - a rewrite is a fixed point: opening the written file and making the same
//   write again gives the same bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "BrokenInvariant.h"
#include "IniReference.h"
#include "InputHash.h"
#include "ScratchDirectory.h"
#include "settings/IniFile.h"

namespace {

constexpr std::string_view kFileName = "settings.ini";
constexpr size_t kMostNamesChecked = 64;

// The value texts behind the typed reads, which the class keeps protected.
class InspectableIniFile : public TIniFile {
  public:
    using TIniFile::TIniFile;
    std::string ValueText(std::string_view section, std::string_view key) const {
        return ReadString(section, key, {});
    }
};

struct KeyName {
    std::string section;
    std::string key;
};

struct IntegerWrite {
    KeyName name;
    int32_t value;
};

std::string Describe(const KeyName& name) {
    return "[" + QuotedBytes(name.section) + "] " + QuotedBytes(name.key);
}

bool Matches(const KeyName& name, const KeyName& wanted) {
    return IniReference::NamesMatch(name.section, wanted.section) &&
           IniReference::NamesMatch(name.key, wanted.key);
}

std::string WithCase(std::string text, bool upper) {
    for (char& byte : text) {
        if (upper && byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 32);
        if (!upper && byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
    }
    return text;
}

// The keys of the file under the names it gives them and with their case
// changed, the clock's own three, and names no lookup may find.
std::vector<KeyName> NamesToRead(const IniReference& reference) {
    std::vector<KeyName> names = {{"Defaults", "Brightness"}, {"Defaults", "UTC"},
                                  {"Defaults", "Inverse"},    {"", "Brightness"},
                                  {"Defaults", ""},           {";Defaults", "Brightness"}};
    for (const auto& [section, key] : reference.KeyNames()) {
        if (names.size() >= kMostNamesChecked) break;
        names.push_back({section, key});
        names.push_back({WithCase(section, true), WithCase(key, false)});
    }
    return names;
}

// Names that a caller can write and find again: a section name that a
// header line can carry and a lookup can match, and a key name that comes
// back unchanged from the rewrite's "name=value" line. Others (a key with
// "=" in it, say) are the caller's mistake, and the clock makes none.
bool IsWritableSection(std::string_view name) {
    return !name.empty() && name[0] != ';' && name.find_first_of("\r\n") == std::string::npos;
}

bool IsWritableKey(std::string_view name) {
    auto blank = [](char byte) { return static_cast<unsigned char>(byte) <= ' '; };
    return IsWritableSection(name) && name.find('=') == std::string::npos && !blank(name.front()) &&
           !blank(name.back());
}

std::string NameFromInput(std::string_view input, uint64_t hash) {
    if (input.empty()) return {};
    const size_t start = hash % input.size();
    return std::string(input.substr(start, 1 + (hash >> 16) % 12));
}

// Chosen from the input so that mutations move it around: the clock's own
// write, a key already in the file, or names cut from the input's bytes.
IntegerWrite ChooseWrite(std::string_view input, const IniReference& reference) {
    const uint64_t hash = InputHash(input);
    IntegerWrite write{{"Defaults", "Brightness"}, static_cast<int32_t>(hash >> 32)};
    const auto existing = reference.KeyNames();
    KeyName candidate;
    switch (hash % 4) {
        case 1:
        case 2:
            if (existing.empty()) break;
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

std::unique_ptr<InspectableIniFile> Open(const std::string& path) {
    try {
        return std::make_unique<InspectableIniFile>(path);
    } catch (const std::exception& error) {
        ReportBrokenInvariant(std::string("opening a readable file threw: ") + error.what());
    }
}

void Write(InspectableIniFile& settings, const IntegerWrite& write) {
    try {
        settings.WriteInteger(write.name.section, write.name.key, write.value);
    } catch (const std::exception& error) {
        ReportBrokenInvariant("writing " + Describe(write.name) + " threw: " + error.what());
    }
}

[[noreturn]] void ReportBadRead(std::string_view when, const KeyName& name, std::string_view what) {
    ReportBrokenInvariant(std::string(when) + ", " + Describe(name) + ": " + std::string(what));
}

void CheckReads(const InspectableIniFile& settings, const IniReference& reference,
                const std::vector<KeyName>& names, std::string_view when) {
    constexpr int32_t kDefaults[] = {0x5A5A5A5A, -7};
    for (const KeyName& name : names) {
        try {
            const std::string text = settings.ValueText(name.section, name.key);
            const std::string expected = reference.ValueText(name.section, name.key);
            if (text != expected) {
                ReportBadRead(when, name,
                              "value text " + QuotedBytes(text) + ", a plain reading gives " +
                                  QuotedBytes(expected));
            }
            const std::optional<int32_t> number = IniReference::Integer(text);
            for (const int32_t fallback : kDefaults) {
                const int32_t read = settings.ReadInteger(name.section, name.key, fallback);
                if (read != number.value_or(fallback)) {
                    ReportBadRead(
                        when, name,
                        "integer read " + std::to_string(read) + " from " + QuotedBytes(text));
                }
            }
            for (const bool fallback : {false, true}) {
                const bool expectedBool = text.empty() ? fallback : text[0] == '1';
                if (settings.ReadBool(name.section, name.key, fallback) != expectedBool) {
                    ReportBadRead(when, name, "boolean read wrong from " + QuotedBytes(text));
                }
            }
        } catch (const std::exception& error) {
            ReportBadRead(when, name, std::string("a read threw: ") + error.what());
        }
    }
}

// Line feeds only, the last line ended too, every line trimmed, at most one
// empty line in a row and none first.
void CheckRewriteForm(std::string_view written) {
    if (written.find('\r') != std::string_view::npos) {
        ReportBrokenInvariant("the rewrite holds a carriage return");
    }
    if (written.empty() || written.back() != '\n') {
        ReportBrokenInvariant("the rewrite does not end in a line feed");
    }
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchDirectory scratch;
    const std::string path = scratch.PathOf(kFileName);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    scratch.WriteFile(kFileName, input);

    const IniReference before(input);
    std::vector<KeyName> names = NamesToRead(before);
    const std::unique_ptr<InspectableIniFile> settings = Open(path);
    CheckReads(*settings, before, names, "after opening");

    const IntegerWrite write = ChooseWrite(input, before);
    Write(*settings, write);
    const std::string written = scratch.ReadFile(kFileName);
    CheckRewriteForm(written);
    if (settings->ReadInteger(write.name.section, write.name.key, ~write.value) != write.value) {
        ReportBrokenInvariant("the key written does not read back: " + Describe(write.name));
    }
    for (const KeyName& name : names) {
        if (Matches(name, write.name)) continue;
        if (settings->ValueText(name.section, name.key) !=
            before.ValueText(name.section, name.key)) {
            ReportBrokenInvariant("a write of " + Describe(write.name) + " changed " +
                                  Describe(name));
        }
    }
    names.push_back(write.name);
    const IniReference after(written);
    CheckReads(*settings, after, names, "after the write");

    const std::unique_ptr<InspectableIniFile> reopened = Open(path);
    CheckReads(*reopened, after, names, "after reopening");
    Write(*reopened, write);
    if (scratch.ReadFile(kFileName) != written) {
        ReportBrokenInvariant("the same write on the rewritten file changed its bytes");
    }
    return 0;
}
