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
// A write within one page is never left half done, even by a kill, so a
// file of up to a page always holds one of those states. In a larger file a
// kill inside one write call can stop it at a page boundary: a new value of
// the old length changes only its own few bytes, which a boundary seldom
// splits, but a text of another length moves everything after the change,
// and a kill can then catch the move half done. No order of writes in
// place avoids that.
bool RewriteInPlace(int descriptor, uint64_t oldSize, std::string_view text);

}  // namespace settings
