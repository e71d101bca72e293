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
//
// A kill can stop a write call only between memory pages (4 KiB), so the
// file can be caught half rewritten only where the bytes that change lie on
// both sides of a page boundary: a text of another length in a file over a
// page, as it moves everything after the change, or a text of the old
// length whose changed bytes straddle a boundary. A file that stays within
// one page always holds one of those states. Without a journal no order of
// writes in place avoids that.
bool RewriteInPlace(int descriptor, uint64_t oldSize, std::string_view text);

}  // namespace settings
