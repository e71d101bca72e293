#include "settings/InPlaceRewrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include "settings/FileIo.h"

namespace settings {
namespace {

bool SetLength(int descriptor, uint64_t length) {
    return ftruncate(descriptor, static_cast<off_t>(length)) == 0;
}

void Restore(int descriptor, const FileBytes& old, uint64_t oldSize) {
    // Under a file-size limit only the bytes below it were overwritten, and
    // only those can be written back; the rest were never touched.
    WriteFileBytes(descriptor, old.Bytes, 0);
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
    const bool written = WriteFileBytes(descriptor, text, 0) &&
                         (newSize >= oldSize || SetLength(descriptor, newSize)) &&
                         SyncFile(descriptor);
    if (!written) Restore(descriptor, old, oldSize);
    return written;
}

}  // namespace settings
