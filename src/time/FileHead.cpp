/*
 * Reads at most maxBytes from the start of a file into a string, keeping whatever arrived before
 * end of file or a read error.
 */
#include "time/FileHead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

std::optional<std::string> ReadFileHead(const std::string& path, size_t maxBytes) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::string text(maxBytes, '\0');
    size_t length = 0;
    while (length < maxBytes) {
        const ssize_t got = read(descriptor, text.data() + length, maxBytes - length);
        // A read cut short by a signal is tried again rather than taken as the end of the text.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        length += static_cast<size_t>(got);
    }
    close(descriptor);
    text.resize(length);
    return text;
}
