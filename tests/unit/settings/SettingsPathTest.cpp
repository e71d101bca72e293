#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestDirectory.h"
#include "settings/FileDescriptor.h"
#include "settings/SettingsPath.h"

namespace {

using settings::FileDescriptor;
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

void InstallProbeAt(const std::string& program) {
    std::filesystem::copy_file(SETTINGS_PATH_PROBE, program);
    chmod(program.c_str(), 0755);
}

// The probe program reads the settings file beside itself, saves a level in
// it and prints where that is.
std::string RunProbe(const std::string& program) {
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

// The file in the folder, named through the folder held open: its whole
// path may be past what the kernel takes for one.
std::string InFolder(const FileDescriptor& folder, const std::string& name) {
    return "/proc/self/fd/" + std::to_string(folder.Get()) + "/" + name;
}

TEST(SettingsPath, LiesBesideAProgramWhosePathIsLong) {
    // Past the 255 bytes the path once had to fit in, and around the 4,096
    // that the kernel takes for a whole path: from 4,092 bytes on, the
    // settings file's path is longer than that, while the folder's is not.
    const std::string kept =
        "[Defaults]\nBrightness=96\nUTC=1\nInverse=1\n\n[Display]\nmode=full\n";
    for (size_t length : {268, 4085, 4091, 4092, 4095}) {
        SCOPED_TRACE("program path of " + std::to_string(length) + " bytes");
        settings_test::TestDirectory directory;
        const std::string name = "zentrik";
        const std::vector<std::string> folders = NestedFolders(directory.Path(), name, length);
        if (folders.empty()) GTEST_SKIP() << "the file system refuses a path this deep";
        const std::string program = folders.back() + "/" + name;
        ASSERT_EQ(program.size(), length);
        const FileDescriptor innermost(open(folders.back().c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_TRUE(innermost.IsOpen());
        const std::string settings = InFolder(innermost, name + ".ini");
        InstallProbeAt(program);

        // Created where there is none, then read and saved with every other
        // key and section kept.
        EXPECT_EQ(RunProbe(program), program + ".ini");
        EXPECT_EQ(settings_test::FileContent(settings), "[Defaults]\nBrightness=72\n");
        settings_test::PutFile(settings, kept);
        EXPECT_EQ(RunProbe(program), program + ".ini");
        EXPECT_EQ(settings_test::FileContent(settings),
                  "[Defaults]\nBrightness=72\nUTC=1\nInverse=1\n\n[Display]\nmode=full\n");
        EXPECT_EQ(DirectoryEntries(folders.back()), (Names{name, name + ".ini"}));
        std::string outer = directory.Path();
        for (const std::string& folder : folders) {
            EXPECT_EQ(DirectoryEntries(outer), Names{folder.substr(outer.size() + 1)});
            outer = folder;
        }
    }
}

}  // namespace
