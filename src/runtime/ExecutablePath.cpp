#include "runtime/ExecutablePath.h"

#include <unistd.h>

namespace runtime {

std::string ReadExecutablePath() {
    // The path is held in 255 bytes; a longer one is cut there, and the
    // settings file is then looked for beside the shortened name.
    char buffer[255];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length < 1 || buffer[0] != '/') return {};
    return std::string(buffer, static_cast<size_t>(length));
}

const std::string& ExecutablePath() {
    static const std::string path = ReadExecutablePath();
    return path;
}

}  // namespace runtime
