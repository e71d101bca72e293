#include "ScratchDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Without its files a target checks nothing, so it stops at once; this is
// the machine's fault, not the code under test's.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "scratch directory: cannot %s\n", what.c_str());
    std::abort();
}

std::string BaseDirectory() {
    // run.sh names a folder of its own, which it removes even after a crash
    // has stopped a target before it could clean up.
    const char* chosen = std::getenv("ZENTRIK_FUZZ_SCRATCH");
    if (chosen && *chosen) return chosen;
    struct stat status {};
    if (stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) &&
        access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    const char* temporary = std::getenv("TMPDIR");
    return temporary && *temporary ? temporary : "/tmp";
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
    std::string pattern = BaseDirectory() + "/zentrik-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("make " + pattern);
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::PathOf(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

void ScratchDirectory::WriteFile(std::string_view name, std::string_view content) const {
    std::ofstream file(PathOf(name), std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (!file) Fail("write " + PathOf(name));
}

std::string ScratchDirectory::ReadFile(std::string_view name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) Fail("read " + PathOf(name));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
