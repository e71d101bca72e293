#include "settings/FilePaths.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace settings {
namespace {

// The kernel's own limit on links followed while resolving one path.
constexpr int kMostLinksFollowed = 40;

// The directory part up to and including the last slash; empty for a bare
// name, which lies in the base directory itself.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The part after the last slash; a path that ends in one names the
// directory itself.
std::string FileNameOf(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.empty() ? "." : name;
}

// Opens the directory at the path, relative to the base unless the path is
// absolute: for reading when it may be read, else only for reaching the
// files in it.
FileDescriptor OpenDirectory(int base, const std::string& path) {
    const char* const directory = path.empty() ? "." : path.c_str();
    FileDescriptor opened(openat(base, directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.IsOpen() && errno == EACCES) {
        opened = FileDescriptor(openat(base, directory, O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return opened;
}

// Points the located file at the name that the path gives, relative to the
// base directory unless the path is absolute.
void MoveTo(LocatedFile& located, int base, const std::string& path) {
    FileDescriptor directory = OpenDirectory(base, DirectoryOf(path));
    located.Error = directory.IsOpen() ? 0 : errno;
    located.Directory = std::move(directory);
    located.Name = FileNameOf(path);
}

}  // namespace

LocatedFile LocateFile(const std::string& path) {
    LocatedFile located;
    MoveTo(located, AT_FDCWD, path);
    for (int followed = 0; located.Error == 0; ++followed) {
        char target[PATH_MAX];
        const ssize_t length =
            readlinkat(located.Directory.Get(), located.Name.c_str(), target, sizeof target);
        if (length < 0) {
            // Not a link, or nothing there: the name is the file's own.
            // Anything else leaves unknown where the name leads.
            if (errno != EINVAL && errno != ENOENT) located.Error = errno;
            break;
        }
        if (followed == kMostLinksFollowed) {
            located.Error = ELOOP;
        } else if (static_cast<size_t>(length) == sizeof target) {
            located.Error = ENAMETOOLONG;
        } else {
            const std::string link(target, static_cast<size_t>(length));
            MoveTo(located, link.starts_with('/') ? AT_FDCWD : located.Directory.Get(), link);
        }
    }
    return located;
}

}  // namespace settings
