// A process that looks at this one's open files, as lsof or a monitor
// reading /proc/PID/fdinfo does, holds each of them for a moment. When that
// moment covers the close of a locked file, the lock must not outlive it,
// or the next save finds the settings file locked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SystemCallFaults.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

const std::string kOriginal = "[Defaults]\nBrightness=64\n";

// Children that share every open file of this process, and with it each
// file's locks, until the holders are let go.
class OpenFileHolders {
  public:
    OpenFileHolders() {
        if (pipe(release_) != 0) release_[0] = release_[1] = -1;
    }
    ~OpenFileHolders() {
        close(release_[1]);
        for (pid_t child : children_) waitpid(child, nullptr, 0);
        close(release_[0]);
    }
    OpenFileHolders(const OpenFileHolders&) = delete;
    OpenFileHolders& operator=(const OpenFileHolders&) = delete;

    void HoldAll() {
        const pid_t child = fork();
        if (child == 0) {
            close(release_[1]);
            char ignored;
            (void)!read(release_[0], &ignored, 1);
            _exit(0);
        }
        if (child > 0) children_.push_back(child);
    }

  private:
    int release_[2];
    std::vector<pid_t> children_;
};

struct ReleaseRow {
    const char* name;
    // A second name makes the save rewrite the file in place.
    bool hardLinked;
    // Only reads the file, as the clock does at start.
    bool readOnly;
};

TEST(IniLockRelease, NextSaveFindsNoLockWhileAnotherProcessHeldTheClosingFile) {
    const ReleaseRow rows[] = {
        {"after a save by rename", false, false},
        {"after a save in place", true, false},
        {"after reading", false, true},
    };
    for (const ReleaseRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestDirectory directory;
        const std::string path = directory.File("zentrik.ini");
        PutFile(path, kOriginal);
        if (row.hardLinked) {
            ASSERT_EQ(link(path.c_str(), directory.File("other-name.ini").c_str()), 0);
        }
        OpenFileHolders holders;
        const auto holdAll = [&] { holders.HoldAll(); };
        // The temporary file that became the settings file closes too.
        const std::vector<InjectedFault> lookedAt{{0, "close file", 0, holdAll},
                                                  {0, "close temporary", 0, holdAll}};
        std::string first = "ok";
        if (row.readOnly) {
            ArmFaults(lookedAt);
            TIniFile settings(path);
        } else {
            TIniFile settings(path);
            ArmFaults(lookedAt);
            first = OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 72); });
        }
        DisarmFaults();
        EXPECT_EQ(first, "ok");

        TIniFile next(path);
        EXPECT_EQ(OutcomeOf([&] { next.WriteInteger("Defaults", "Brightness", 80); }), "ok");
        EXPECT_EQ(FileContent(path), "[Defaults]\nBrightness=80\n");
    }
}

}  // namespace
}  // namespace settings_test
