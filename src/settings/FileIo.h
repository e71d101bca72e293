// The few file operations the settings file needs, with their retries and
// failure rules in one place. Offsets and sizes are 64-bit, as size_t is 32
// bits on the ARM target.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// A file named within a directory that is held open. Calls made relative to
// the directory take only the file's own name, however long the path to the
// directory is, and all of them act on the same directory.
struct FileInDirectory {
    int Directory = -1;
    std::string Name;
};

struct FileBytes {
    std::string Bytes;
    // False when a read failed and Bytes holds only what came before.
    bool Complete = false;
};

// Everything from the start of the file to its end, whatever the position of
// the descriptor. A directory or a pipe reads as nothing.
FileBytes ReadFileBytes(int descriptor);

// Writes all bytes from the offset on; false if fewer could be written.
bool WriteFileBytes(int descriptor, std::string_view bytes, uint64_t offset);

// Flushes the file to the disk. A device or pipe, which cannot be synced,
// has nothing to lose and counts as done.
bool SyncFile(int descriptor);

// Whether the name in the directory leads to the very file of the status,
// rather than to nothing or to another file.
bool NamesFile(const FileInDirectory& file, const struct stat& status);

}  // namespace settings
