#include "settings/InPlaceRewrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "settings/FileIo.h"

namespace settings {
namespace {

// Bytes from Begin up to End.
struct ByteRange {
    uint64_t Begin = 0;
    uint64_t End = 0;
};

bool SetLength(int descriptor, uint64_t length) {
    return ftruncate(descriptor, static_cast<off_t>(length)) == 0;
}

// Where two texts of one length differ, from the first differing byte to the
// last; empty when they are equal.
ByteRange DifferingBytes(std::string_view from, std::string_view to) {
    uint64_t begin = 0;
    while (begin < to.size() && from[begin] == to[begin]) ++begin;
    uint64_t end = to.size();
    while (end > begin && from[end - 1] == to[end - 1]) --end;
    return {begin, end};
}

std::string_view Slice(std::string_view text, ByteRange range) {
    const uint64_t begin = std::min<uint64_t>(range.Begin, text.size());
    const uint64_t end = std::clamp<uint64_t>(range.End, begin, text.size());
    return text.substr(begin, end - begin);
}

// Puts the old bytes back over the range that was written and the old length
// back. Under a file-size limit only the bytes below it were overwritten,
// and only those can be written back; the rest were never touched.
void Restore(int descriptor, const std::string& old, ByteRange written, uint64_t oldSize) {
    WriteFileBytes(descriptor, Slice(old, written), written.Begin);
    struct stat now {};
    if (fstat(descriptor, &now) == 0 && static_cast<uint64_t>(now.st_size) != oldSize) {
        SetLength(descriptor, oldSize);
    }
    fsync(descriptor);
}

}  // namespace

bool RewriteInPlace(int descriptor, uint64_t oldSize, std::string_view text) {
    // A file that can be written but not read cannot be restored; it is
    // rewritten all the same, as refusing would lose the user's change.
    const FileBytes old = ReadFileBytes(descriptor);
    const uint64_t newSize = text.size();

    // A longer text first grows the file with line feeds: the old text with
    // blank lines after it. When the room runs out there, no old byte has
    // been touched, and the overwrite below needs no new room.
    if (newSize > oldSize) {
        const std::string growth(newSize - oldSize, '\n');
        if (!WriteFileBytes(descriptor, growth, oldSize) || !SyncFile(descriptor)) {
            Restore(descriptor, old.Bytes, {}, oldSize);
            return false;
        }
    }

    // A shorter text is padded with line feeds to the old length, so that
    // the new text stands whole before the file is cut.
    std::string padded(text);
    if (newSize < oldSize) padded.append(oldSize - newSize, '\n');
    std::string before = old.Bytes;
    before.resize(padded.size(), '\n');
    // Only the bytes that change are written, so that a new value of the
    // same length is a write of a few bytes, which a kill cannot leave half
    // done unless they straddle a page boundary.
    const bool known = old.Complete && old.Bytes.size() == oldSize;
    const ByteRange changed = known ? DifferingBytes(before, padded) : ByteRange{0, padded.size()};
    if (!WriteFileBytes(descriptor, Slice(padded, changed), changed.Begin) ||
        !SyncFile(descriptor)) {
        Restore(descriptor, old.Bytes, changed, oldSize);
        return false;
    }

    if (newSize < oldSize && !(SetLength(descriptor, newSize) && SyncFile(descriptor))) {
        // The cut may have gone through, taking equal bytes beyond the text.
        Restore(descriptor, old.Bytes, {std::min(changed.Begin, newSize), oldSize}, oldSize);
        return false;
    }
    return true;
}

}  // namespace settings
