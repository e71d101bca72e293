#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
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

// Folders nested in the directory so that a program of the name in the
// innermost one has a path of exactly the length; empty when the file
// system refuses one of them.
std::vector<std::string> NestedFolders(const std::string& directory, const std::string& name,
                                       size_t length) {
    constexpr size_t kLongestFolderName = 200;
    std::vector<std::string> folders;
    std::string path = directory;
    // Each folder adds its name and a slash; the program adds a slash too.
    size_t left = length - directory.size() - name.size() - 1;
    while (left > 0) {
        // A folder's name is one byte at least, and the last takes the rest.
        size_t part = std::min(left - 1, kLongestFolderName);
        if (left - 1 - part == 1) --part;
        path += "/" + std::string(part, static_cast<char>('a' + folders.size() % 26));
        if (mkdir(path.c_str(), 0755) != 0) return {};
        folders.push_back(path);
        left -= part + 1;
    }
    return folders;
}

TEST(SettingsPath, LiesBesideAProgramWhosePathIsLong) {
    // Past the 255 bytes the path once had to fit in, and near the 4,096
    // that the kernel takes for a whole path, where a temporary file's name
    // beside the settings file no longer fits.
    for (size_t length : {268, 4085}) {
        SCOPED_TRACE("program path of " + std::to_string(length) + " bytes");
        settings_test::TestDirectory directory;
        const std::string name = "zentrik";
        const std::vector<std::string> folders = NestedFolders(directory.Path(), name, length);
        if (folders.empty()) GTEST_SKIP() << "the file system refuses a path this deep";
        const std::string program = folders.back() + "/" + name;
        ASSERT_EQ(program.size(), length);

        EXPECT_EQ(RunProbeAt(program), program + ".ini");
        EXPECT_EQ(settings_test::FileContent(program + ".ini"), "[Defaults]\nBrightness=72\n");
        EXPECT_EQ(DirectoryEntries(folders.back()), (Names{name, name + ".ini"}));
        std::string outer = directory.Path();
        for (const std::string& folder : folders) {
            EXPECT_EQ(DirectoryEntries(outer), Names{folder.substr(outer.size() + 1)});
            outer = folder;
        }
    }
}

}  // namespace
