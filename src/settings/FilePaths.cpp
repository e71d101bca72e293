#include "settings/FilePaths.h"

#include <limits.h>
#include <unistd.h>

namespace settings {
namespace {

// The kernel's own limit on links followed while resolving one path.
constexpr int kMostLinksFollowed = 40;

}  // namespace

std::string ResolveSymbolicLinks(const std::string& path) {
    std::string current = path;
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        char target[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return current;
        const std::string link(target, static_cast<size_t>(length));
        current = link.front() == '/' ? link : DirectoryOf(current) + link;
    }
    return path;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace settings
