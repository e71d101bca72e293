#include "toolkit/Resources.h"

#include <map>
#include <string>

namespace {

std::string UpperCase(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Resources register themselves from static initialisers, so the table is
// made on first use rather than at a time of its own.
std::map<std::string, std::span<const std::uint8_t>>& Table() {
    static std::map<std::string, std::span<const std::uint8_t>> table;
    return table;
}

}  // namespace

void RegisterResource(std::string_view name, std::span<const std::uint8_t> data) {
    Table()[UpperCase(name)] = data;
}

std::optional<std::span<const std::uint8_t>> FindResource(std::string_view name) {
    auto found = Table().find(UpperCase(name));
    if (found == Table().end()) return std::nullopt;
    return found->second;
}
