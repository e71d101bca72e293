// Symbolic and hard links at the settings path: the write reaches the file
// they stand for, and the links stay as they were.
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

// kOriginal and kRewritten differ only in the Brightness value, so writing 100 turns 64 into 100
// and leaves UTC=1 where it was. kCreated has no UTC line because it is written into a file that
// did not exist before.
const std::string kOriginal = "[Defaults]\nBrightness=64\nUTC=1\n";
const std::string kRewritten = "[Defaults]\nBrightness=100\nUTC=1\n";
const std::string kCreated = "[Defaults]\nBrightness=100\n";

// readlink does not add a terminating null byte, so the string is built from the returned length.
// When the path is not a link, the marker text can never equal a link text, so the comparison
// fails visibly.
std::string LinkTarget(const std::string& path) {
    char target[4096];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    return length < 0 ? std::string("(not a link)") : std::string(target, length);
}

// Each test gets its own directory holding empty "app" and "real" folders. The settings path sits
// in app, and the links point into real.
class IniLink : public testing::Test {
  protected:
    TestDirectory directory;

    void SetUp() override {
        MakeDirectory(directory.File("app"));
        MakeDirectory(directory.File("real"));
    }
};

TEST_F(IniLink, WriteGoesThroughSymbolicLinksToTheirTarget) {
    struct Row {
        const char* name;
        std::string linkText;
    };
    // The relative text is resolved against the link's own folder, app, so both rows reach the
    // same file, real/settings.ini.
    const Row rows[] = {
        {"relative link", "../real/settings.ini"},
        {"absolute link", directory.File("real/settings.ini")},
    };
    const std::string path = directory.File("app/zentrik.ini");
    const std::string target = directory.File("real/settings.ini");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the previous row's link, because symlink fails when the name is already taken.
        // On the first row nothing is there yet, so the failed unlink is ignored.
        unlink(path.c_str());
        ASSERT_EQ(symlink(row.linkText.c_str(), path.c_str()), 0);
        // The target is rewritten on each row so that the read sees 64 again. Mode 0640 is checked
        // after the write to show that the target kept its mode.
        PutFile(target, kOriginal, 0640);
        TIniFile settings(path);
        EXPECT_EQ(settings.ReadInteger("Defaults", "Brightness", 0), 64);
        settings.WriteInteger("Defaults", "Brightness", 100);
        EXPECT_EQ(FileContent(target), kRewritten);
        // The link still holds its own text, so the save wrote through it and did not put a
        // regular file in its place.
        EXPECT_EQ(LinkTarget(path), row.linkText);
        struct stat status {};
        ASSERT_EQ(stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        // Both listings hold exactly one name each, so no temporary file is left over and nothing
        // new appears beside the link.
        EXPECT_EQ(DirectoryEntries(directory.File("app")), Names{"zentrik.ini"});
        EXPECT_EQ(DirectoryEntries(directory.File("real")), Names{"settings.ini"});
    }
}

TEST_F(IniLink, ChainOfLinksIsFollowedToTheEnd) {
    const std::string path = directory.File("app/zentrik.ini");
    // The chain runs from zentrik.ini to middle.ini to ../real/settings.ini. Both texts are
    // resolved against app, where both links live.
    ASSERT_EQ(symlink("middle.ini", path.c_str()), 0);
    ASSERT_EQ(symlink("../real/settings.ini", directory.File("app/middle.ini").c_str()), 0);
    PutFile(directory.File("real/settings.ini"), kOriginal);
    TIniFile(path).WriteInteger("Defaults", "Brightness", 100);
    EXPECT_EQ(FileContent(directory.File("real/settings.ini")), kRewritten);
    EXPECT_EQ(LinkTarget(path), "middle.ini");
    EXPECT_EQ(LinkTarget(directory.File("app/middle.ini")), "../real/settings.ini");
    EXPECT_EQ(DirectoryEntries(directory.File("app")), (Names{"middle.ini", "zentrik.ini"}));
    EXPECT_EQ(DirectoryEntries(directory.File("real")), Names{"settings.ini"});
}

TEST_F(IniLink, DanglingLinkReadsAsNoFileAndTheWriteCreatesItsTarget) {
    const std::string path = directory.File("app/zentrik.ini");
    ASSERT_EQ(symlink("../real/settings.ini", path.c_str()), 0);
    TIniFile settings(path);
    // A dangling link gives the default. The next line shows that the read alone creates nothing
    // in real.
    EXPECT_EQ(settings.ReadInteger("Defaults", "Brightness", 64), 64);
    EXPECT_TRUE(DirectoryEntries(directory.File("real")).empty());
    settings.WriteInteger("Defaults", "Brightness", 100);
    // The write creates the missing target behind the link, and the file holds only the key that
    // was written.
    EXPECT_EQ(FileContent(directory.File("real/settings.ini")), kCreated);
    EXPECT_EQ(LinkTarget(path), "../real/settings.ini");
    EXPECT_EQ(DirectoryEntries(directory.File("real")), Names{"settings.ini"});
}

TEST_F(IniLink, LinkIntoAMissingDirectoryCannotBeCreated) {
    const std::string path = directory.File("app/zentrik.ini");
    ASSERT_EQ(symlink("../nowhere/settings.ini", path.c_str()), 0);
    TIniFile settings(path);
    // The error names the settings path as given, not the link text or the folder that is missing.
    EXPECT_EQ(OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 100); }),
              "EFCreateError: Unable to create file \"" + path + "\"");
    EXPECT_EQ(DirectoryEntries(directory.File("app")), Names{"zentrik.ini"});
}

// Something is there, which cannot be read: taking it for no file would let
// a save put a file in place of a link.
TEST_F(IniLink, LinkLoopCannotBeRead) {
    const std::string path = directory.File("app/zentrik.ini");
    ASSERT_EQ(symlink("other.ini", path.c_str()), 0);
    // The two links point at each other, so the path never resolves. Construction itself is
    // expected to fail, and afterwards both links are left as they were.
    ASSERT_EQ(symlink("zentrik.ini", directory.File("app/other.ini").c_str()), 0);
    EXPECT_EQ(OutcomeOf([&] { TIniFile settings(path); }),
              "EFOpenError: Unable to open file \"" + path + "\"");
    EXPECT_EQ(LinkTarget(path), "other.ini");
    EXPECT_EQ(DirectoryEntries(directory.File("app")), (Names{"other.ini", "zentrik.ini"}));
}

TEST_F(IniLink, HardLinkedFileIsRewrittenUnderAllItsNames) {
    const std::string path = directory.File("app/zentrik.ini");
    const std::string other = directory.File("real/settings.ini");
    PutFile(path, kOriginal);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    TIniFile(path).WriteInteger("Defaults", "Brightness", 100);
    EXPECT_EQ(FileContent(path), kRewritten);
    EXPECT_EQ(FileContent(other), kRewritten);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // A link count of 2 shows that the same inode still carries both names. The save rewrote that
    // inode and did not replace the name.
    EXPECT_EQ(status.st_nlink, 2u);
    EXPECT_EQ(DirectoryEntries(directory.File("app")), Names{"zentrik.ini"});
    EXPECT_EQ(DirectoryEntries(directory.File("real")), Names{"settings.ini"});
}

TEST_F(IniLink, ShorterTextCutsAHardLinkedFileToItsLength) {
    const std::string path = directory.File("app/zentrik.ini");
    // With a second name, the save rewrites this inode in place. The new text is 5 bytes shorter:
    // "100" becomes "8" (2 bytes) and the three trailing empty lines are dropped (3 bytes). Unless
    // the file is cut to the new length, old bytes would be left at its end.
    PutFile(path, "[Defaults]\nBrightness=100\n; a comment that the rewrite keeps\n\n\n\n");
    ASSERT_EQ(link(path.c_str(), directory.File("real/settings.ini").c_str()), 0);
    TIniFile(path).WriteInteger("Defaults", "Brightness", 8);
    EXPECT_EQ(FileContent(path), "[Defaults]\nBrightness=8\n; a comment that the rewrite keeps\n");
}

}  // namespace
}  // namespace settings_test
