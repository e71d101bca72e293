/*
 * Thin wrappers over pread, pwrite, fsync and fstatat that retry after EINTR, loop over short
 * transfers and report the outcome as a bool. Reads and writes name their offset each time, so
 * they neither use nor move the descriptor's position.
 */
#include "settings/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace settings {

FileBytes ReadFileBytes(int descriptor) {
    FileBytes result;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t count = pread(descriptor, buffer, sizeof buffer, offset);
        // A read of zero bytes is the end of the file, the only way Complete becomes true.
        if (count == 0) {
            result.Complete = true;
            return result;
        }
        if (count < 0) {
            if (errno == EINTR) continue;
            return result;
        }
        result.Bytes.append(buffer, static_cast<size_t>(count));
        offset += count;
    }
}

bool WriteFileBytes(int descriptor, std::string_view bytes, uint64_t offset) {
    while (!bytes.empty()) {
        const ssize_t count =
            pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR) continue;
        // A write of zero bytes would repeat forever, so it fails like an error does.
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(count));
        offset += static_cast<uint64_t>(count);
    }
    return true;
}

bool SyncFile(int descriptor) {
    return fsync(descriptor) == 0 || errno == EINVAL;
}

bool NamesFile(const FileInDirectory& file, const struct stat& status) {
    struct stat named {};
    return fstatat(file.Directory, file.Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == status.st_dev && named.st_ino == status.st_ino;
}

}  // namespace settings
