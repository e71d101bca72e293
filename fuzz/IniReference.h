// A second, plain reading of a settings text, written apart from the
// product's reader so that the fuzz target can compare the two: the lines,
// the sections with their entries, the value text of a key and the number a
// value text stands for, each done the simplest way the file's rules allow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IniReference {
  public:
    // The content as the file holds it, an editor's byte-order mark included.
    explicit IniReference(std::string_view content);

    // The first key of that name in the first section of that name, without
    // one pair of enclosing quotes; empty when either is missing.
    std::string ValueText(std::string_view section, std::string_view key) const;

    // Section and key name of every key line, in file order, as written.
    const std::vector<std::pair<std::string, std::string>>& KeyNames() const;

    // The number a value text stands for, or nullopt where a read gives the
    // caller's default.
    static std::optional<int32_t> Integer(std::string_view text);

    // Whether two names are one for a lookup: equal with ASCII letters
    // folded, and the wanted one neither empty nor a comment.
    static bool NamesMatch(std::string_view name, std::string_view wanted);

  private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;  // name, value
    };
    std::vector<Section> sections_;
    std::vector<std::pair<std::string, std::string>> keyNames_;
};
