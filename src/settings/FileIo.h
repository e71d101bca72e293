// The few file operations the settings file needs, with their retries and
// failure rules in one place. Offsets and sizes are 64-bit, as size_t is 32
// bits on the ARM target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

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

// Makes a rename in the directory durable; a failure only costs durability.
void SyncDirectory(const std::string& directory);

}  // namespace settings
