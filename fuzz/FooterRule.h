// The offsets of a zone file's footer rule (a POSIX TZ string with the
// extensions of RFC 8536), read strictly by the harness: only a rule that
// every careful reader reads alike is accepted, so that the targets can
// demand the same offsets of the product and of glibc after the last
// transition.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct FooterRule {
    int32_t standardOffset;  // seconds east of Greenwich
    // Present for a rule with daylight saving, which then also names both
    // change days ("M3.5.0,M10.5.0/3"): without them readers disagree.
    std::optional<int32_t> daylightOffset;
    // Whether, in universal time, both changes fall inside their own year,
    // more than a day apart, in the same order every year. Readers that
    // take the changes one year at a time, as glibc does, go wrong when a
    // change crosses into the next or previous year or when the order
    // flips from one year to the next ("M2.1.0,35").
    bool changesStayInOrder;

    static std::optional<FooterRule> Read(std::string_view text);
};
