// A settings file on a file system that has no room left: a small tmpfs,
// filled up. A save that fits in the file's own room succeeds; one that
// needs more fails with the old bytes kept.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

using Names = std::vector<std::string>;

constexpr size_t kPage = 4096;

// A comment that makes the settings at level 96 exactly one page long, so
// that one byte more needs a page the file system does not have.
const std::string kComment = "; " + std::string(kPage - 25 - 3, '-') + "\n";

std::string Settings(int brightness) {
    return "[Defaults]\nBrightness=" + std::to_string(brightness) + "\n" + kComment;
}

class MountedTmpfs {
  public:
    explicit MountedTmpfs(const std::string& where) : where_(where) {
        MakeDirectory(where_);
        if (mount("zentrik-test", where_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0) {
            mounted_ = true;
        } else {
            error_ = strerror(errno);
        }
    }
    ~MountedTmpfs() {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

  private:
    std::string where_;
    bool mounted_ = false;
    std::string error_;
};

// Writes pages into a new file until the file system refuses one.
void FillUp(const std::string& path) {
    PutFile(path, "");
    FILE* file = fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    const std::string page(kPage, 'x');
    while (fwrite(page.data(), 1, page.size(), file) == page.size() && fflush(file) == 0) {
    }
    fclose(file);
}

ino_t Inode(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_ino;
}

TEST(IniFullDisk, SaveThatFitsInPlaceSucceedsAndOneThatGrowsFails) {
    TestDirectory directory;
    const std::string folder = directory.File("small");
    MountedTmpfs tmpfs(folder);
    if (!tmpfs.Mounted()) {
        GTEST_SKIP() << "mounting a small tmpfs is not allowed here (" << tmpfs.Error()
                     << "); the full-disk case needs it";
    }
    const std::string path = folder + "/zentrik.ini";
    PutFile(path, Settings(96));
    ASSERT_EQ(Settings(96).size(), kPage);
    FillUp(folder + "/filler");
    const ino_t inode = Inode(path);
    const Names entries{"filler", "zentrik.ini"};

    struct Step {
        int level;
        std::string outcome;
        std::string content;
    };
    const Step steps[] = {
        {88, "ok", Settings(88)},
        // One byte more than the file's page.
        {104, "EWriteError: Stream write error", Settings(88)},
        {8, "ok", Settings(8)},
    };
    TIniFile settings(path);
    for (const Step& step : steps) {
        SCOPED_TRACE("level " + std::to_string(step.level));
        EXPECT_EQ(OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", step.level); }),
                  step.outcome);
        EXPECT_EQ(FileContent(path), step.content);
        EXPECT_EQ(Inode(path), inode);
        EXPECT_EQ(DirectoryEntries(folder), entries);
    }
}

}  // namespace
}  // namespace settings_test
