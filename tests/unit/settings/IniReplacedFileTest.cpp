// Another clock puts its new file at the settings path while this one
// saves: renamed over the file after this one opened the path and before it
// took the lock, or created after this one found no file there. A save then
// lands in the file that the path names, or reports that it could not; it
// never replaces a file that the other clock holds locked.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/file.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "LockHolder.h"
#include "SystemCallFaults.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

std::string Settings(int brightness) {
    return "[Defaults]\nBrightness=" + std::to_string(brightness) + "\nUTC=1\n";
}

// Saves the level 72 with the faults armed: "ok", or the error.
std::string SaveWith(TIniFile& settings, std::vector<InjectedFault> faults) {
    ArmFaults(std::move(faults));
    const std::string outcome =
        OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 72); });
    DisarmFaults();
    return outcome;
}

struct ReplacementRow {
    const char* name;
    // How many of the writer's locks the other clock's rename comes before.
    size_t replacements;
    bool saved;
};

TEST(IniReplacedFile, SaveLandsInTheFileThePathNamesOrFails) {
    const ReplacementRow rows[] = {
        {"replaced once", 1, true},
        {"replaced before every lock", 1000, false},
    };
    for (const ReplacementRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestDirectory directory;
        const std::string path = directory.File("zentrik.ini");
        const std::string theirs = directory.File("theirs");
        PutFile(path, Settings(96));
        TIniFile settings(path);
        size_t replaced = 0;
        const auto otherClockSaves = [&] {
            if (replaced == row.replacements) return;
            ++replaced;
            PutFile(theirs, Settings(88));
            ASSERT_EQ(rename(theirs.c_str(), path.c_str()), 0);
        };
        const std::string outcome = SaveWith(settings, {{0, "flock file", 0, otherClockSaves}});

        if (row.saved) {
            EXPECT_EQ(outcome, "ok");
            EXPECT_EQ(FileContent(path), Settings(72));
        } else {
            EXPECT_EQ(outcome, "EFCreateError: Unable to create file \"" + path + "\"");
            EXPECT_EQ(FileContent(path), Settings(88));
        }
        EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<std::string>{"zentrik.ini"});
    }
}

struct AppearedRow {
    const char* name;
    // The other clock's lock on its new file while this one puts its own in
    // place, or 0 for none.
    int lock;
    // The file system cannot make a file without a name, so the new file
    // is made under a temporary name.
    bool named;
};

TEST(IniReplacedFile, NewFileNeverReplacesOneThatAppearedWhileLocked) {
    const AppearedRow rows[] = {
        {"unlocked", 0, false},
        {"locked for writing", LOCK_EX, false},
        {"locked for reading", LOCK_SH, false},
        {"unlocked, named", 0, true},
        {"locked for writing, named", LOCK_EX, true},
    };
    const std::string createError = "EFCreateError: Unable to create file \"";
    for (const AppearedRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestDirectory directory;
        const std::string path = directory.File("zentrik.ini");
        TIniFile settings(path);
        std::optional<LockHolder> otherClock;
        ino_t theirs = 0;
        const auto otherClockCreates = [&] {
            if (theirs != 0) return;
            PutFile(path, Settings(88));
            theirs = StatusOf(path).st_ino;
            if (row.lock != 0) otherClock.emplace(path, row.lock, LockHolderKind::OtherProcess);
        };
        // Once the new file is written, right before it is put in place.
        std::vector<InjectedFault> faults{{0, "fsync temporary", 0, otherClockCreates}};
        if (row.named) faults.push_back({0, "openat unnamed", EOPNOTSUPP});
        const std::string outcome = SaveWith(settings, faults);

        ASSERT_NE(theirs, 0u) << "the other clock's file never appeared";
        if (row.lock == 0) {
            // The save starts over on the file that is there, as any save.
            EXPECT_EQ(outcome, "ok");
            EXPECT_EQ(FileContent(path), "[Defaults]\nBrightness=72\n");
        } else {
            EXPECT_EQ(outcome, createError + path + "\"");
            EXPECT_EQ(FileContent(path), Settings(88));
            EXPECT_EQ(StatusOf(path).st_ino, theirs);
        }
        EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<std::string>{"zentrik.ini"});
    }
}

// Where the file system cannot rename without replacing, a plain rename
// creates the file.
TEST(IniReplacedFile, NewFileIsCreatedWithoutARenameThatKeepsAFile) {
    for (const int error : {EINVAL, ENOSYS}) {
        SCOPED_TRACE(error);
        TestDirectory directory;
        const std::string path = directory.File("zentrik.ini");
        TIniFile settings(path);
        EXPECT_EQ(SaveWith(settings, {{0, "renameat2 temporary", error}}), "ok");
        EXPECT_EQ(FileContent(path), "[Defaults]\nBrightness=72\n");
        EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<std::string>{"zentrik.ini"});
    }
}

}  // namespace
}  // namespace settings_test
