// Writes cut short by RLIMIT_FSIZE: an error, never a killed process, and the
// previous file left whole whichever way it is rewritten.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

const std::string kOriginal = "[Defaults]\nBrightness=64\nUTC=1\n";
const std::string kRewritten = "[Defaults]\nBrightness=100\nUTC=1\n";

struct LimitRow {
    rlim_t limit;
    bool fails;
};

// Limits of nothing at all, of a few bytes (the header fits, the changed
// bytes do not), and of the old size, below the new one by one byte: there a
// copy comes up short at its very last byte, and the file cannot grow by
// the one byte an in-place rewrite needs.
const LimitRow kLimits[] = {
    {0, true},
    {10, true},
    {kOriginal.size(), true},
    {kRewritten.size(), false},
};

const std::string kFailed = "EWriteError: Stream write error, memory holds 100";
const std::string kSaved = "ok, memory holds 100";

class IniFileSizeLimit : public testing::Test {
  protected:
    TestDirectory directory;

    // Writes 100 in a child under the limit; the signal that the kernel sends
    // at the limit still has its default action there, which kills.
    static std::string WriteUnderLimit(Identity identity, const std::string& path, rlim_t limit) {
        return RunInChild(identity, [&] {
            TIniFile settings(path);
            rlimit fileSize{};
            getrlimit(RLIMIT_FSIZE, &fileSize);
            fileSize.rlim_cur = limit;
            if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return std::string("setrlimit failed");
            const std::string outcome =
                OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 100); });
            return outcome + ", memory holds " +
                   std::to_string(settings.ReadInteger("Defaults", "Brightness", 0));
        });
    }

    static ino_t Inode(const std::string& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_ino;
    }
};

TEST_F(IniFileSizeLimit, ReplacedFileStaysWhole) {
    const std::string path = directory.File("zentrik.ini");
    for (const LimitRow& row : kLimits) {
        SCOPED_TRACE("limit " + std::to_string(row.limit));
        PutFile(path, kOriginal);
        EXPECT_EQ(WriteUnderLimit(Identity::Same, path, row.limit), row.fails ? kFailed : kSaved);
        EXPECT_EQ(FileContent(path), row.fails ? kOriginal : kRewritten);
        EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<std::string>{"zentrik.ini"});
    }
}

TEST_F(IniFileSizeLimit, MissingFileIsNotCreated) {
    const std::string path = directory.File("zentrik.ini");
    for (rlim_t limit : {rlim_t{0}, rlim_t{10}}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        EXPECT_EQ(WriteUnderLimit(Identity::Same, path, limit), kFailed);
        EXPECT_TRUE(DirectoryEntries(directory.Path()).empty());
    }
}

TEST_F(IniFileSizeLimit, HardLinkedFileIsRestoredInPlace) {
    const std::string path = directory.File("zentrik.ini");
    const std::string other = directory.File("other-name.ini");
    PutFile(path, kOriginal);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    const ino_t inode = Inode(path);
    for (const LimitRow& row : kLimits) {
        SCOPED_TRACE("limit " + std::to_string(row.limit));
        PutFile(path, kOriginal);
        EXPECT_EQ(WriteUnderLimit(Identity::Same, path, row.limit), row.fails ? kFailed : kSaved);
        EXPECT_EQ(FileContent(path), row.fails ? kOriginal : kRewritten);
        EXPECT_EQ(FileContent(other), FileContent(path));
        EXPECT_EQ(Inode(path), inode);
        EXPECT_EQ(DirectoryEntries(directory.Path()),
                  (std::vector<std::string>{"other-name.ini", "zentrik.ini"}));
    }
}

TEST_F(IniFileSizeLimit, TargetOfSymbolicLinkStaysWhole) {
    MakeDirectory(directory.File("app"));
    MakeDirectory(directory.File("real"));
    const std::string path = directory.File("app/zentrik.ini");
    const std::string target = directory.File("real/settings.ini");
    ASSERT_EQ(symlink("../real/settings.ini", path.c_str()), 0);
    for (const LimitRow& row : kLimits) {
        SCOPED_TRACE("limit " + std::to_string(row.limit));
        PutFile(target, kOriginal);
        EXPECT_EQ(WriteUnderLimit(Identity::Same, path, row.limit), row.fails ? kFailed : kSaved);
        EXPECT_EQ(FileContent(target), row.fails ? kOriginal : kRewritten);
        struct stat status {};
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
        EXPECT_EQ(DirectoryEntries(directory.File("app")), std::vector<std::string>{"zentrik.ini"});
        EXPECT_EQ(DirectoryEntries(directory.File("real")),
                  std::vector<std::string>{"settings.ini"});
    }
}

TEST_F(IniFileSizeLimit, FileInReadOnlyDirectoryIsRestoredInPlace) {
    const std::string folder = directory.File("locked");
    const std::string path = folder + "/zentrik.ini";
    MakeDirectory(folder);
    PutFile(path, kOriginal);
    GiveToUnprivileged(folder);
    GiveToUnprivileged(path);
    chmod(folder.c_str(), 0555);
    for (const LimitRow& row : kLimits) {
        SCOPED_TRACE("limit " + std::to_string(row.limit));
        PutFile(path, kOriginal);
        EXPECT_EQ(WriteUnderLimit(Identity::Unprivileged, path, row.limit),
                  row.fails ? kFailed : kSaved);
        EXPECT_EQ(FileContent(path), row.fails ? kOriginal : kRewritten);
        EXPECT_EQ(DirectoryEntries(folder), std::vector<std::string>{"zentrik.ini"});
    }
}

}  // namespace
}  // namespace settings_test
