// Other clocks at work on the temporary files beside the settings file while
// a save is under way: one that removes the files of writers that are gone,
// and one whose temporary file bears the very name of this one's, as a
// clock of the same process id in another container does. A live writer's
// file is never taken, and a writer whose name was taken anyway starts its
// save over instead of failing or saving the other's file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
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

using Names = std::vector<std::string>;

const std::string kSaved = "[Defaults]\nBrightness=72\n";
const std::string kTheirs = "[Defaults]\nBrightness=88\n";

struct Way {
    const char* name;
    std::vector<InjectedFault> faults;
};

// With a file system that cannot create a file without a name, the
// temporary file is created under its name and locked after that.
const Way kWays[] = {
    {"created without a name", {}},
    {"created under its name", {{0, "openat unnamed", EOPNOTSUPP}}},
};

// The way's faults after an interlude, which comes first.
std::vector<InjectedFault> With(const Way& way, InjectedFault interlude) {
    std::vector<InjectedFault> faults{std::move(interlude)};
    faults.insert(faults.end(), way.faults.begin(), way.faults.end());
    return faults;
}

// The one temporary file that the writer's directory holds at the moment.
std::string TemporaryIn(const std::string& directory) {
    std::string found;
    for (const std::string& name : DirectoryEntries(directory)) {
        if (name.ends_with(".tmp")) found = name;
    }
    return found;
}

class IniTemporaryName : public testing::Test {
  protected:
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");

    std::string Save(const std::vector<InjectedFault>& faults) const {
        TIniFile settings(path);
        ArmFaults(faults);
        const std::string outcome =
            OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 72); });
        DisarmFaults();
        return outcome;
    }
};

// A clock that is process 1 of its own namespace saves the same file while
// this one's temporary file is new: it sees no process of the id in the
// name and cleans up before creating the file anew.
TEST_F(IniTemporaryName, CleanupByAClockInAnotherNamespaceSparesANewTemporaryFile) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        unlink(path.c_str());
        std::optional<std::string> theirs;
        bool done = false;
        const auto otherClockSaves = [&] {
            if (std::exchange(done, true)) return;
            theirs = RunAsProcessOne([&] {
                return OutcomeOf(
                    [&] { TIniFile(path).WriteInteger("Defaults", "Brightness", 88); });
            });
        };
        const std::string outcome = Save(With(way, {0, "flock temporary", 0, otherClockSaves}));
        if (!theirs) GTEST_SKIP() << "no process-id namespace can be made here";
        EXPECT_EQ(*theirs, "ok");
        EXPECT_EQ(outcome, "ok");
        EXPECT_EQ(FileContent(path), kSaved);
        EXPECT_EQ(DirectoryEntries(directory.Path()), Names{"zentrik.ini"});
    }
}

// Two clocks clean up the same leftover. One has removed it, and a live
// writer has made a file of the same name since, when the other, which
// opened the leftover before, gets its lock.
TEST_F(IniTemporaryName, SecondCleanerOfALeftoverSparesTheFileMadeUnderItsName) {
    PutFile(path, "[Defaults]\nBrightness=96\n");
    const std::string name = ".zentrik.ini." + std::to_string(EndedProcess()) + "-0.tmp";
    const std::string leftover = directory.File(name);
    PutFile(leftover, "[Defaults]\n");
    std::optional<LockHolder> liveWriter;
    const auto otherCleanerAndWriter = [&] {
        if (liveWriter) return;
        unlink(leftover.c_str());
        PutFile(leftover, kTheirs);
        liveWriter.emplace(leftover, LOCK_SH, LockHolderKind::OtherProcess);
    };
    EXPECT_EQ(Save({{0, "flock temporary", 0, otherCleanerAndWriter}}), "ok");
    EXPECT_EQ(FileContent(path), kSaved);
    EXPECT_EQ(FileContent(leftover), kTheirs);
    EXPECT_EQ(DirectoryEntries(directory.Path()), (Names{name, "zentrik.ini"}));
}

struct TakenNameRow {
    const char* name;
    bool fileBefore;
    // Another writer's file put under the name, or none.
    bool nameReused;
};

// The name is taken between the writer's last look at it and its rename,
// which only a clock that does not check its lock after opening a leftover
// can do.
TEST_F(IniTemporaryName, WriterWhoseNameWasTakenStartsOver) {
    const TakenNameRow rows[] = {
        {"replacing, name removed", true, false},
        {"replacing, name given to another file", true, true},
        {"creating, name removed", false, false},
        {"creating, name given to another file", false, true},
    };
    for (const Way& way : kWays) {
        for (const TakenNameRow& row : rows) {
            SCOPED_TRACE(std::string(way.name) + ", " + row.name);
            unlink(path.c_str());
            if (row.fileBefore) PutFile(path, "[Defaults]\nBrightness=96\n");
            bool done = false;
            const auto nameTaken = [&] {
                if (std::exchange(done, true)) return;
                const std::string temporary = directory.File(TemporaryIn(directory.Path()));
                ASSERT_EQ(unlink(temporary.c_str()), 0);
                if (row.nameReused) PutFile(temporary, kTheirs);
            };
            // A new file is put only where no file is, an old one replaced.
            const char* const rename =
                row.fileBefore ? "renameat temporary" : "renameat2 temporary";
            EXPECT_EQ(Save(With(way, {0, rename, 0, nameTaken})), "ok");
            EXPECT_TRUE(done) << "no " << rename;
            EXPECT_EQ(FileContent(path), kSaved);
            EXPECT_EQ(DirectoryEntries(directory.Path()), Names{"zentrik.ini"});
        }
    }
}

}  // namespace
}  // namespace settings_test
