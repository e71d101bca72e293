// Files and directories the settings object may not read or write, tried as
// an unprivileged user since root may do anything; and the mode and owner a
// rewrite keeps.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

using Names = std::vector<std::string>;

// The two texts differ only in the Brightness value, 64 against 100.
const std::string kOriginal = "[Defaults]\nBrightness=64\nUTC=1\n";
const std::string kRewritten = "[Defaults]\nBrightness=100\nUTC=1\n";

class IniPermission : public testing::Test {
  protected:
    TestDirectory directory;
    // Members are initialized in declaration order: folder needs directory, and path needs folder,
    // so this order must be kept.
    const std::string folder = directory.File("app");
    const std::string path = folder + "/zentrik.ini";

    std::string CreateError() const {
        return "EFCreateError: Unable to create file \"" + path + "\"";
    }

    // The folder is handed to the unprivileged identity, so a failure in a child comes from the
    // modes each test sets.
    void SetUp() override {
        MakeDirectory(folder);
        GiveToUnprivileged(folder);
    }
};

TEST_F(IniPermission, DirectoryAtThePathReadsAsEmptyAndCannotBeWritten) {
    MakeDirectory(path);
    const std::string result = RunInChild(Identity::Unprivileged, [&] {
        TIniFile settings(path);
        const int32_t brightness = settings.ReadInteger("Defaults", "Brightness", 64);
        return OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 100); }) +
               ", read " + std::to_string(brightness);
    });
    // A directory at the path reads as an empty file and gives the default 64. The write fails,
    // and the directory stays in place, empty, with nothing added beside it.
    EXPECT_EQ(result, CreateError() + ", read 64");
    EXPECT_TRUE(S_ISDIR(StatusOf(path).st_mode));
    EXPECT_TRUE(DirectoryEntries(path).empty());
    EXPECT_EQ(DirectoryEntries(folder), Names{"zentrik.ini"});
}

TEST_F(IniPermission, PipeAtThePathIsNeitherWaitedForNorReplaced) {
    // Runs as the current user. Construction returns instead of waiting for a writer on the pipe,
    // the read gives the default, and the write fails with a write error rather than a create
    // error.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    TIniFile settings(path);
    EXPECT_EQ(settings.ReadInteger("Defaults", "Brightness", 64), 64);
    EXPECT_EQ(OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 100); }),
              "EWriteError: Stream write error");
    EXPECT_TRUE(S_ISFIFO(StatusOf(path).st_mode));
    EXPECT_EQ(DirectoryEntries(folder), Names{"zentrik.ini"});
}

TEST_F(IniPermission, UnreadableFileCannotBeOpened) {
    PutFile(path, kOriginal, 0);
    GiveToUnprivileged(path);
    const std::string result =
        RunInChild(Identity::Unprivileged, [&] { return OutcomeOf([&] { TIniFile{path}; }); });
    EXPECT_EQ(result, "EFOpenError: Unable to open file \"" + path + "\"");
    // Restores read permission so the parent can check the content even when it is not root.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(FileContent(path), kOriginal);
    EXPECT_EQ(DirectoryEntries(folder), Names{"zentrik.ini"});
}

TEST_F(IniPermission, ReadOnlyFileCannotBeRewritten) {
    PutFile(path, kOriginal, 0444);
    GiveToUnprivileged(path);
    const std::string result = RunInChild(Identity::Unprivileged, [&] {
        TIniFile settings(path);
        return OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 100); });
    });
    // The folder is writable by the child, but the read-only file is still not replaced. The save
    // reports the create error, and the file is left unchanged.
    EXPECT_EQ(result, CreateError());
    EXPECT_EQ(FileContent(path), kOriginal);
    EXPECT_EQ(DirectoryEntries(folder), Names{"zentrik.ini"});
}

TEST_F(IniPermission, ReadOnlyDirectoryWithoutFileKeepsTheLevelForTheNextWrite) {
    // With mode 0555, no entry can be made in the folder and there is no file to rewrite.
    chmod(folder.c_str(), 0555);
    const std::string result = RunInChild(Identity::Unprivileged, [&] {
        TIniFile settings(path);
        std::string report =
            OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 100); });
        report +=
            ", memory holds " + std::to_string(settings.ReadInteger("Defaults", "Brightness", 0));
        if (chmod(folder.c_str(), 0755) != 0) return report + ", chmod failed";
        return report + ", then " + OutcomeOf([&] { settings.WriteInteger("Defaults", "UTC", 1); });
    });
    // The failed write keeps 100 in memory, and after the folder is made writable, the UTC write
    // saves both values, giving kRewritten.
    EXPECT_EQ(result, CreateError() + ", memory holds 100, then ok");
    EXPECT_EQ(FileContent(path), kRewritten);
    EXPECT_EQ(DirectoryEntries(folder), Names{"zentrik.ini"});
}

// The folder accepts no new entry, so the save must rewrite the existing file in place. The
// unchanged inode and mode 0640 show that it did.
TEST_F(IniPermission, FileInReadOnlyDirectoryIsRewrittenInPlace) {
    PutFile(path, kOriginal, 0640);
    GiveToUnprivileged(path);
    chmod(folder.c_str(), 0555);
    const ino_t inode = StatusOf(path).st_ino;
    const std::string result = RunInChild(Identity::Unprivileged, [&] {
        return OutcomeOf([&] { TIniFile(path).WriteInteger("Defaults", "Brightness", 100); });
    });
    EXPECT_EQ(result, "ok");
    EXPECT_EQ(FileContent(path), kRewritten);
    EXPECT_EQ(StatusOf(path).st_ino, inode);
    EXPECT_EQ(StatusOf(path).st_mode & 07777, 0640u);
}

TEST_F(IniPermission, ModeIsKeptWhenTheFileIsReplaced) {
    for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0604}}) {
        // The trace prints the mode in decimal: for example, 0640 is 6·64 + 4·8 = 416.
        SCOPED_TRACE("mode " + std::to_string(mode));
        // Removes the previous row's file so each row starts from a new file with its own mode.
        unlink(path.c_str());
        PutFile(path, kOriginal, mode);
        TIniFile(path).WriteInteger("Defaults", "Brightness", 100);
        EXPECT_EQ(FileContent(path), kRewritten);
        // Includes 0604, where only the owner and others have bits, so the kept mode does not come
        // from a simple default.
        EXPECT_EQ(StatusOf(path).st_mode & 07777, mode);
        EXPECT_EQ(DirectoryEntries(folder), Names{"zentrik.ini"});
    }
}

TEST_F(IniPermission, OwnerIsKeptWhenTheFileIsReplaced) {
    // The file has to belong to another user, which only root can arrange.
    if (!RunningAsRoot()) GTEST_SKIP() << "only root can make a file of another owner";
    PutFile(path, kOriginal, 0640);
    ASSERT_EQ(chown(path.c_str(), kNobodyUser, kNobodyGroup), 0);
    TIniFile(path).WriteInteger("Defaults", "Brightness", 100);
    const struct stat status = StatusOf(path);
    EXPECT_EQ(FileContent(path), kRewritten);
    // The owner, group and mode of the replaced file match the original.
    EXPECT_EQ(status.st_uid, kNobodyUser);
    EXPECT_EQ(status.st_gid, kNobodyGroup);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(DirectoryEntries(folder), Names{"zentrik.ini"});
}

// The file belongs to root but is writable by anyone. A replacement made by the unprivileged child
// would be owned by that child, so the save rewrites in place: the inode is the same and the uid
// stays 0.
TEST_F(IniPermission, OwnerThatCannotBeKeptMeansRewritingInPlace) {
    if (!RunningAsRoot()) GTEST_SKIP() << "only root can make a file of another owner";
    PutFile(path, kOriginal, 0666);
    const ino_t inode = StatusOf(path).st_ino;
    const std::string result = RunInChild(Identity::Unprivileged, [&] {
        return OutcomeOf([&] { TIniFile(path).WriteInteger("Defaults", "Brightness", 100); });
    });
    EXPECT_EQ(result, "ok");
    const struct stat status = StatusOf(path);
    EXPECT_EQ(FileContent(path), kRewritten);
    EXPECT_EQ(status.st_ino, inode);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    EXPECT_EQ(DirectoryEntries(folder), Names{"zentrik.ini"});
}

}  // namespace
}  // namespace settings_test
