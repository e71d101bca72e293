// Rewriting a file through its open descriptor, for when it cannot be
// replaced by a rename.
#pragma once

#include <cstdint>
#include <string_view>

namespace settings {

// Overwrites the file with the text and cuts it to the text's length, in an
// order that leaves, after every step, the old or the new text followed by
// nothing but line feeds, which read as blank lines. When that comes up
// short, the old bytes and length are put back, as far as they could be
// read, and the result is false.
bool RewriteInPlace(int descriptor, uint64_t oldSize, std::string_view text);

}  // namespace settings
