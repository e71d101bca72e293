/*
 * Creates a fresh directory under the system temporary directory for each test and removes the
 * whole tree again, making its directories writable first. Helpers alongside it write, read, list,
 * stat and create files and directories and hand them over. Where a helper checks for failure, it
 * throws std::runtime_error.
 */
#include "TestDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace settings_test {

namespace fs = std::filesystem;

TestDirectory::TestDirectory() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable string
    // ending in exactly those six letters.
    std::string pattern = (fs::temp_directory_path() / "zentrik-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // mkdtemp creates the directory as 0700; widening it to 0755 lets a child running as another
    // user enter it.
    chmod(path_.c_str(), 0755);
}

TestDirectory::~TestDirectory() {
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing; links are skipped so that chmod
    // never reaches a directory outside the tree.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            chmod(it->path().c_str(), 0755);
        }
    }
    fs::remove_all(path_, ignored);
}

void PutFile(const std::string& path, const std::string& bytes, mode_t permissions) {
    {
        // The inner block closes the stream before chmod, and the mode is set afterwards because a
        // new file gets 0666 less the umask.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    chmod(path.c_str(), permissions);
}

std::optional<std::string> FileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> DirectoryEntries(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct stat StatusOf(const std::string& path) {
    struct stat status {};
    // lstat reports a link itself rather than its target; on failure the value-initialised struct
    // is returned as all zeros.
    lstat(path.c_str(), &status);
    return status;
}

void MakeDirectory(const std::string& path, mode_t permissions) {
    // mkdir's mode is cut by the umask, so chmod then sets the exact permissions.
    if (mkdir(path.c_str(), 0700) != 0) throw std::runtime_error("cannot make " + path);
    chmod(path.c_str(), permissions);
}

void GiveToUnprivileged(const std::string& path) {
    // Only a process running as root changes the owner; for any other user the path is left alone.
    if (geteuid() == 0 && lchown(path.c_str(), 65534, 65534) != 0) {
        throw std::runtime_error("cannot hand over " + path);
    }
}

}  // namespace settings_test
