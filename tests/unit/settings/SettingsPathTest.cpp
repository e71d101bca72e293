#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestDirectory.h"
#include "settings/SettingsPath.h"

namespace {

using settings_test::DirectoryEntries;
using Names = std::vector<std::string>;

struct PathCase {
    const char* executable;
    const char* settings;
};

TEST(SettingsPath, ReplacesOrAppendsTheExtensionOfTheFileName) {
    const PathCase cases[] = {
        {"/opt/app/show", "/opt/app/show.ini"},
        {"/opt/app/show.bin", "/opt/app/show.ini"},
        {"/opt/app/show.tar.gz", "/opt/app/show.tar.ini"},
        {"/opt/app.d/show", "/opt/app.d/show.ini"},
        {"/opt/app/show.", "/opt/app/show.ini"},
        {"/opt/app/.show", "/opt/app/.ini"},
        {"/opt/a.b\\show", "/opt/a.b\\show.ini"},
        {"/opt/app/show.ini", "/opt/app/show.ini"},
        {"/", "/.ini"},
        {"show", "show.ini"},
        {"", ".ini"},
    };
    for (const PathCase& row : cases) {
        SCOPED_TRACE(row.executable);
        EXPECT_EQ(SettingsPath(row.executable), row.settings);
    }
}

// The probe program saves a level in the settings file beside itself and
// prints where that is.
std::string RunProbeAt(const std::string& program) {
    std::filesystem::copy_file(SETTINGS_PATH_PROBE, program);
    chmod(program.c_str(), 0755);
    std::vector<std::string> command;
    std::istringstream emulator(SETTINGS_PATH_PROBE_EMULATOR);
    for (std::string word; emulator >> word;) command.push_back(word);
    command.push_back(program);
    return settings_test::RunProgram(command);
}

TEST(SettingsPath, LiesBesideAProgramWhosePathIsLongerThan255Bytes) {
    constexpr size_t kProgramPathLength = 268;
    settings_test::TestDirectory directory;
    const std::string name = "zentrik";
    // Two folders share what the test directory leaves of the length.
    const size_t folders = kProgramPathLength - directory.Path().size() - name.size() - 3;
    ASSERT_GT(folders, 2u);
    ASSERT_LT(folders, 500u);
    const std::string outer = std::string(folders / 2, 'a');
    const std::string inner = std::string(folders - folders / 2, 'b');
    settings_test::MakeDirectory(directory.File(outer));
    settings_test::MakeDirectory(directory.File(outer + "/" + inner));
    const std::string program = directory.File(outer + "/" + inner + "/" + name);
    ASSERT_EQ(program.size(), kProgramPathLength);

    EXPECT_EQ(RunProbeAt(program), program + ".ini");
    EXPECT_EQ(settings_test::FileContent(program + ".ini"), "[Defaults]\nBrightness=72\n");
    EXPECT_EQ(DirectoryEntries(directory.File(outer + "/" + inner)), (Names{name, name + ".ini"}));
    EXPECT_EQ(DirectoryEntries(directory.File(outer)), Names{inner});
    EXPECT_EQ(DirectoryEntries(directory.Path()), Names{outer});
}

}  // namespace
