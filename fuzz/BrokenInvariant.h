// How a fuzz target stops when the code under test breaks a promise: the
// reason on standard error, then abort(), which libFuzzer treats as a crash
// and saves the input for.
#pragma once

#include <string>
#include <string_view>

[[noreturn]] void ReportBrokenInvariant(std::string_view reason);

// The bytes in double quotes with everything but printable ASCII escaped,
// so that a reason naming them can be read on a terminal.
std::string QuotedBytes(std::string_view bytes);
