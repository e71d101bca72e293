/*
 * Prints a reason and aborts, and quotes arbitrary bytes for such reasons.
 */
#include "BrokenInvariant.h"

#include <cstdio>
#include <cstdlib>

void ReportBrokenInvariant(std::string_view reason) {
    std::fprintf(stderr, "BROKEN INVARIANT: %.*s\n", static_cast<int>(reason.size()),
                 reason.data());
    std::fflush(stderr);
    std::abort();
}

std::string QuotedBytes(std::string_view bytes) {
    std::string quoted = "\"";
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // The quote and the backslash are escaped too, so the quotes that enclose the result stay
        // unambiguous.
        if (value >= 32 && value < 127 && byte != '"' && byte != '\\') {
            quoted += byte;
        } else {
            char escape[5];
            // Four characters and the terminator fit in escape; byte 10 becomes \x0A.
            std::snprintf(escape, sizeof escape, "\\x%02X", value);
            quoted += escape;
        }
    }
    return quoted + "\"";
}
