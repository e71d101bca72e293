// Finding sections and keys by name, and the value text a key stands for.
#pragma once

#include <algorithm>
#include <string_view>

namespace settings {

// Names match with ASCII letters folded to one case and every other byte
// exact. An empty wanted name, or one beginning with ";", matches nothing, so
// comment and nameless lines are never found.
bool IniNameMatches(std::string_view name, std::string_view wanted);

// The first item of the list whose Name matches, or null. Later items of the
// same name are never looked at.
template <class List>
auto* FindIniNamed(List& list, std::string_view wanted) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const auto& item) { return IniNameMatches(item.Name, wanted); });
    return found == list.end() ? nullptr : &*found;
}

// The value without one pair of enclosing double quotes or apostrophes.
std::string_view UnquoteIniValue(std::string_view value);

}  // namespace settings
