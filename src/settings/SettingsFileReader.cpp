#include "settings/SettingsFileReader.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "runtime/Exceptions.h"
#include "settings/FileDescriptor.h"
#include "settings/FileIo.h"
#include "settings/FilePaths.h"

namespace settings {

std::optional<std::string> ReadSettingsFile(const std::string& path) {
    // Found as every save finds it, so that a save replaces only a file
    // that was read.
    const LocatedFile located = LocateFile(path);
    int error = located.Error;
    FileDescriptor file;
    if (error == 0) {
        // O_NONBLOCK keeps a pipe at the path from stalling the start.
        file = FileDescriptor(openat(located.Directory.Get(), located.Name.c_str(),
                                     O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!file.IsOpen()) error = errno;
    }
    // Only "no such file" tells that there is none. Any other failure, such
    // as a lack of read permission, leaves a file that may be there, and a
    // save would replace it unread.
    if (error == ENOENT) return std::nullopt;
    if (error != 0 || file.Lock(LOCK_SH) == LockOutcome::HeldElsewhere) {
        throw EFOpenError("Unable to open file \"" + path + "\"");
    }
    return ReadFileBytes(file.Get()).Bytes;
}

}  // namespace settings
