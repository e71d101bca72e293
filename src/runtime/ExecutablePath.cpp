#include "runtime/ExecutablePath.h"

#include <unistd.h>

namespace runtime {
namespace {

// Far above any path the kernel gives for /proc/self/exe, which fits in a
// page; only a broken link could reach it.
constexpr size_t kLongestPath = 65536;

}  // namespace

std::string ReadExecutablePath() {
    // A path cut short would put the settings file elsewhere, under another
    // name, so the buffer grows until the whole path fits.
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 1) return {};
        if (static_cast<size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<size_t>(length));
            break;
        }
        if (buffer.size() >= kLongestPath) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.front() == '/' ? buffer : std::string();
}

const std::string& ExecutablePath() {
    static const std::string path = ReadExecutablePath();
    return path;
}

}  // namespace runtime
