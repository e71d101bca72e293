#include "settings/SettingsFileReader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "runtime/Exceptions.h"
#include "settings/FileDescriptor.h"
#include "settings/FileIo.h"

namespace settings {

std::optional<std::string> ReadSettingsFile(const std::string& path) {
    // stat needs no read permission, so an unreadable file still counts as
    // there and is reported rather than silently ignored.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;

    // O_NONBLOCK keeps a pipe at the path from stalling the start.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen() || file.Lock(LOCK_SH) == LockOutcome::HeldElsewhere) {
        throw EFOpenError("Unable to open file \"" + path + "\"");
    }
    return ReadFileBytes(file.Get()).Bytes;
}

}  // namespace settings
