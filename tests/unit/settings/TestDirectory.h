// A fresh directory per test, and plain access to the files in it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace settings_test {

class TestDirectory {
  public:
    // Open to every user, so that a child running as nobody can reach it.
    TestDirectory();
    // Removes the tree, making read-only directories in it writable first.
    ~TestDirectory();
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

void PutFile(const std::string& path, const std::string& bytes, mode_t permissions = 0644);
// Nothing when the file cannot be read.
std::optional<std::string> FileContent(const std::string& path);
// The names in a directory, hidden ones included, sorted.
std::vector<std::string> DirectoryEntries(const std::string& path);
// What lstat says of the path, zeros when it cannot.
struct stat StatusOf(const std::string& path);
// Creates a directory with exactly these permissions, whatever the umask.
void MakeDirectory(const std::string& path, mode_t permissions = 0755);
// Hands the file or directory to the user of Identity::Unprivileged, which is
// nobody when running as root and the test's own user otherwise.
void GiveToUnprivileged(const std::string& path);

}  // namespace settings_test
