// The settings file while another process holds an flock on it.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "LockHolder.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

// The same text is written before each case, so any change a case makes shows up as a difference
// from it.
const std::string kOriginal = "[Defaults]\nBrightness=64\nUTC=1\n";

struct LockRow {
    const char* name;
    int operation;
    LockHolderKind kind;
};

// Each lock type is held in the two ways LockHolderKind names, giving four rows.
const LockRow kHolders[] = {
    {"shared, second description", LOCK_SH, LockHolderKind::SecondDescription},
    {"exclusive, second description", LOCK_EX, LockHolderKind::SecondDescription},
    {"shared, other process", LOCK_SH, LockHolderKind::OtherProcess},
    {"exclusive, other process", LOCK_EX, LockHolderKind::OtherProcess},
};

class IniLock : public testing::Test {
  protected:
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    const std::vector<std::string> justTheFile{"zentrik.ini"};

    void SetUp() override { PutFile(path, kOriginal); }
};

TEST_F(IniLock, OpenFailsOnlyWhileTheFileIsLockedForWriting) {
    for (const LockRow& row : kHolders) {
        SCOPED_TRACE(row.name);
        LockHolder holder(path, row.operation, row.kind);
        int32_t brightness = 0;
        const std::string outcome = OutcomeOf(
            [&] { brightness = TIniFile(path).ReadInteger("Defaults", "Brightness", 0); });
        // Only an exclusive lock makes construction fail. Under a shared lock the file reads
        // normally and gives 64.
        if (row.operation == LOCK_EX) {
            EXPECT_EQ(outcome, "EFOpenError: Unable to open file \"" + path + "\"");
        } else {
            EXPECT_EQ(outcome, "ok");
            EXPECT_EQ(brightness, 64);
        }
        // Neither outcome changes the file or leaves an extra entry beside it.
        EXPECT_EQ(FileContent(path), kOriginal);
        EXPECT_EQ(DirectoryEntries(directory.Path()), justTheFile);
    }
}

TEST_F(IniLock, WriteFailsWhileAnyLockIsHeldAndSavesOnceItIsGone) {
    for (const LockRow& row : kHolders) {
        SCOPED_TRACE(row.name);
        // The file is rewritten on each row because the previous row's final write added
        // Inverse=1.
        PutFile(path, kOriginal);
        TIniFile settings(path);
        {
            LockHolder holder(path, row.operation, row.kind);
            EXPECT_EQ(OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 72); }),
                      "EFCreateError: Unable to create file \"" + path + "\"");
            EXPECT_EQ(FileContent(path), kOriginal);
            EXPECT_EQ(DirectoryEntries(directory.Path()), justTheFile);
            // The change stays in memory for the next write.
            EXPECT_EQ(settings.ReadInteger("Defaults", "Brightness", 0), 72);
        }
        // The holder's scope has ended, so the lock is gone. This write also saves Brightness=72,
        // which failed earlier, and appends Inverse after UTC in the existing section.
        settings.WriteInteger("Defaults", "Inverse", 1);
        EXPECT_EQ(FileContent(path), "[Defaults]\nBrightness=72\nUTC=1\nInverse=1\n");
    }
}

}  // namespace
}  // namespace settings_test
