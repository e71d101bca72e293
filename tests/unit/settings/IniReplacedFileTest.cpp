// Another clock renames its new file over the settings file after this one
// opened the path and before it took the lock. A save then lands in the file
// that the path names, or reports that it could not.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SystemCallFaults.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

std::string Settings(int brightness) {
    return "[Defaults]\nBrightness=" + std::to_string(brightness) + "\nUTC=1\n";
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
        ArmFaults({{0, "flock file", 0, otherClockSaves}});
        const std::string outcome =
            OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 72); });
        DisarmFaults();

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

}  // namespace
}  // namespace settings_test
