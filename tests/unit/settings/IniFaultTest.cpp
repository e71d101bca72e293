// A failure or a kill at each system call of a write, on both ways of
// writing: by a rename (of a file made without a name, or under its name
// where the file system cannot), and in place when the file has other
// names or the disk no room for a copy. After
// each, the file reads as the old or the new settings, an error comes only
// when neither way could save (and then the old bytes stay), and the next
// write leaves a clean file and no temporary file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SystemCallFaults.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

using Names = std::vector<std::string>;

std::string Settings(int brightness) {
    return "[Defaults]\nBrightness=" + std::to_string(brightness) + "\nUTC=1\n";
}

const std::string kSaved = "ok";
const std::string kWriteError = "EWriteError: Stream write error";
const std::string kKilled = "child killed by signal 9";

// A file as an editor may leave it: the writer's text is shorter by more
// than the line end, and a kill between writing and cutting would leave a
// stray "=1" line.
const std::string kHandWritten = "[Defaults]\n  Brightness = 104\nUTC=1\n";

struct Scenario {
    const char* name;
    // A second name makes the writer rewrite the file in place.
    bool hardLinked;
    // Empty for no file at all.
    std::string before;
    int after;
    // The temporary file finds no room, so the text goes in place.
    bool diskFull = false;
    // The file system cannot make a file without a name, so the temporary
    // file is made under its name.
    bool named = false;
};

const Scenario kScenarios[] = {
    {"replaced, same length", false, Settings(96), 88},
    {"replaced, longer", false, Settings(96), 104},
    {"replaced, shorter", false, kHandWritten, 96},
    {"in place, same length", true, Settings(96), 88},
    {"in place, longer", true, Settings(96), 104},
    {"in place, shorter", true, kHandWritten, 96},
    {"full disk, same length", false, Settings(96), 88, true},
    {"full disk, longer", false, Settings(96), 104, true},
    {"full disk, shorter", false, kHandWritten, 96, true},
    {"replaced by a named file, longer", false, Settings(96), 104, false, true},
};

// First writes, which can only create the file by a rename.
const Scenario kCreations[] = {
    {"created", false, "", 96},
    {"created by a named file", false, "", 96, false, true},
};

// The file after a save of the level in the scenario.
std::string Saved(const Scenario& scenario, int level) {
    if (scenario.before.empty()) return "[Defaults]\nBrightness=" + std::to_string(level) + "\n";
    return Settings(level);
}

struct Outcome {
    std::string result;
    Names calls;
};

// Blank lines at the end are the writer's padding and read as nothing.
std::string WithoutPadding(std::string content) {
    while (content.ends_with("\n\n")) content.pop_back();
    return content;
}

class IniFault : public testing::Test {
  protected:
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    const std::string otherName = directory.File("other-name.ini");

    void Prepare(const Scenario& scenario) {
        unlink(path.c_str());
        unlink(otherName.c_str());
        if (!scenario.before.empty()) PutFile(path, scenario.before);
        if (scenario.hardLinked) {
            ASSERT_EQ(link(path.c_str(), otherName.c_str()), 0);
        }
    }

    Names Entries(const Scenario& scenario) const {
        return scenario.hardLinked ? Names{"other-name.ini", "zentrik.ini"} : Names{"zentrik.ini"};
    }

    // Writes the level in a child with the faults armed from the write on.
    Outcome Write(int level, const std::vector<InjectedFault>& faults) const {
        const std::string report = RunInChild(Identity::Same, [&] {
            TIniFile settings(path);
            ArmFaults(faults);
            std::string text =
                OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", level); });
            DisarmFaults();
            for (const std::string& call : RecordedCalls()) text += "\n" + call;
            return text;
        });
        Outcome outcome;
        std::istringstream lines(report);
        std::getline(lines, outcome.result);
        for (std::string call; std::getline(lines, call);) outcome.calls.push_back(call);
        return outcome;
    }

    // The faults of the scenario itself: none, no room for the temporary
    // file's text, or no file without a name.
    static std::vector<InjectedFault> BaseFaults(const Scenario& scenario) {
        std::vector<InjectedFault> faults;
        if (scenario.diskFull) faults.push_back({0, "pwrite temporary", ENOSPC});
        if (scenario.named) faults.push_back({0, "openat unnamed", EOPNOTSUPP});
        return faults;
    }

    // The scenario's faults after one more, which comes first.
    static std::vector<InjectedFault> With(const Scenario& scenario, InjectedFault fault) {
        std::vector<InjectedFault> faults{fault};
        for (const InjectedFault& base : BaseFaults(scenario)) faults.push_back(base);
        return faults;
    }

    Names CallsOf(const Scenario& scenario, const std::vector<InjectedFault>& faults) {
        Prepare(scenario);
        const Outcome outcome = Write(scenario.after, faults);
        EXPECT_EQ(outcome.result, kSaved);
        EXPECT_EQ(FileContent(path), Saved(scenario, scenario.after));
        // The way the scenario means to write, seen in its calls: a new
        // file is put where no file is, an old one replaced.
        const bool inPlace = scenario.hardLinked || scenario.diskFull;
        const std::string wayTaken = inPlace                   ? "pwrite file"
                                     : scenario.before.empty() ? "renameat2 temporary"
                                                               : "renameat temporary";
        EXPECT_NE(std::find(outcome.calls.begin(), outcome.calls.end(), wayTaken),
                  outcome.calls.end());
        return outcome.calls;
    }
};

struct FailureRow {
    const char* call;
    std::string onInputOutputError;
    std::string onNoSpace;
};

TEST_F(IniFault, FailureAtEachCallSavesElsewhereOrKeepsTheOldBytes) {
    const std::string createError = "EFCreateError: Unable to create file \"" + path + "\"";
    const FailureRow rows[] = {
        {"openat directory", createError, createError},
        {"readlinkat file", createError, createError},
        {"openat file", createError, createError},
        // A look that fails counts as finding another file under the name,
        // and the save starts over. (At a new temporary file's name, the
        // next name is taken, and the file is left for the next save to
        // remove, as it may not be the writer's own.)
        {"fstatat file", kSaved, kSaved},
        // Each failure of the rename's way but a lack of room for the new
        // text's copy is a reason to write in place instead.
        {"openat unnamed", kSaved, kSaved},
        {"openat temporary", kSaved, kSaved},
        {"flistxattr file", kSaved, kSaved},
        {"flistxattr temporary", kSaved, kSaved},
        {"pwrite temporary", kWriteError, kSaved},
        {"fsync temporary", kWriteError, kSaved},
        {"linkat temporary", kSaved, kSaved},
        {"renameat temporary", kSaved, kSaved},
        // Once renamed, the new file is in place; its durability is all
        // that a failure can still cost.
        {"fsync directory", kSaved, kSaved},
        {"pwrite file", kWriteError, kWriteError},
        {"fsync file", kWriteError, kWriteError},
        {"ftruncate file", kWriteError, kWriteError},
    };
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        const Names calls = CallsOf(scenario, BaseFaults(scenario));
        for (size_t index = 0; index < calls.size(); ++index) {
            const std::string call = calls[index].substr(0, calls[index].find(' '));
            const std::vector<std::string> failing{"open",     "openat",   "readlinkat", "fstatat",
                                                   "pwrite",   "fsync",    "flistxattr", "linkat",
                                                   "renameat", "ftruncate"};
            if (std::find(failing.begin(), failing.end(), call) == failing.end() ||
                calls[index] == "fstatat temporary") {
                continue;
            }
            const FailureRow* row = nullptr;
            for (const FailureRow& candidate : rows) {
                if (calls[index] == candidate.call) row = &candidate;
            }
            if (!row) {
                ADD_FAILURE() << "no expectation for " << calls[index];
                continue;
            }
            for (int error : {EIO, ENOSPC}) {
                SCOPED_TRACE("call " + std::to_string(index + 1) + " " + calls[index] + ": " +
                             strerror(error));
                Prepare(scenario);
                const std::string expected =
                    error == EIO ? row->onInputOutputError : row->onNoSpace;
                EXPECT_EQ(Write(scenario.after, With(scenario, {index + 1, "", error})).result,
                          expected);
                EXPECT_EQ(FileContent(path),
                          expected == kSaved ? Saved(scenario, scenario.after) : scenario.before);
                EXPECT_EQ(DirectoryEntries(directory.Path()), Entries(scenario));
            }
        }
    }
}

TEST_F(IniFault, KillAtEachCallLeavesTheOldOrTheNewSettings) {
    std::vector<Scenario> scenarios(std::begin(kScenarios), std::end(kScenarios));
    scenarios.insert(scenarios.end(), std::begin(kCreations), std::end(kCreations));
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        const Names calls = CallsOf(scenario, BaseFaults(scenario));
        for (size_t index = 0; index < calls.size(); ++index) {
            SCOPED_TRACE("kill at call " + std::to_string(index + 1) + " " + calls[index]);
            Prepare(scenario);
            EXPECT_EQ(Write(scenario.after, With(scenario, {index + 1, "", 0})).result, kKilled);
            const std::string left = WithoutPadding(FileContent(path).value_or(""));
            EXPECT_TRUE(left == scenario.before || left == Saved(scenario, scenario.after)) << left;
            // The next write, by another process, cleans up after the one
            // that was killed.
            EXPECT_EQ(Write(8, {}).result, kSaved);
            EXPECT_EQ(FileContent(path), Saved(scenario, 8));
            EXPECT_EQ(DirectoryEntries(directory.Path()), Entries(scenario));
        }
    }
}

}  // namespace
}  // namespace settings_test
