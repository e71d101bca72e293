// Temporary files that a killed writer left beside the settings file: the
// next write removes them, and nothing that is not provably such a file.
// A writer holds its file locked from the moment it has a name, so a file
// that nobody holds locked is a leftover, whatever process now bears the id
// in its name: a clock that is process 1 of its own namespace names all its
// files after process 1, which always exists.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

using Names = std::vector<std::string>;

TEST(IniLeftover, WriteRemovesOnlyTheFilesThatNoWriterHoldsLocked) {
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    PutFile(path, "[Defaults]\nBrightness=64\n");
    const std::string gone = std::to_string(EndedProcess());
    const std::string own = std::to_string(getpid());

    const Names leftovers{
        ".zentrik.ini." + gone + "-0.tmp",
        ".zentrik.ini." + gone + "-99.tmp",
        // Ids of processes that live, one of them this one.
        ".zentrik.ini.1-0.tmp",
        ".zentrik.ini.1-1.tmp",
        ".zentrik.ini." + own + "-0.tmp",
    };
    const Names others{
        // Names that this program does not give.
        ".zentrik.ini." + gone + "-100.tmp",       ".zentrik.ini." + gone + "-01.tmp",
        ".zentrik.ini.0" + gone + "-0.tmp",        ".zentrik.ini." + gone + ".tmp",
        ".zentrik.ini." + gone + "-.tmp",          ".zentrik.ini.-" + gone + "-0.tmp",
        ".zentrik.ini." + gone + "-0.tmp~",        ".zentrik.ini." + gone + "-0.TMP",
        "zentrik.ini." + gone + "-0.tmp",          ".other.ini." + gone + "-0.tmp",
        ".zentrik.ini.99999999999999999999-0.tmp",
    };
    for (const std::string& name : leftovers) PutFile(directory.File(name), "[Defaults]\n");
    for (const std::string& name : others) PutFile(directory.File(name), "[Defaults]\n");
    // Named as a leftover, but not a regular file.
    const std::string folder = ".zentrik.ini." + gone + "-2.tmp";
    const std::string link = ".zentrik.ini." + gone + "-3.tmp";
    const std::string pipe = ".zentrik.ini." + gone + "-5.tmp";
    MakeDirectory(directory.File(folder));
    ASSERT_EQ(symlink("zentrik.ini", directory.File(link).c_str()), 0);
    ASSERT_EQ(mkfifo(directory.File(pipe).c_str(), 0644), 0);
    // Named as a leftover, but locked: its writer lives.
    const std::string locked = ".zentrik.ini." + gone + "-4.tmp";
    PutFile(directory.File(locked), "");
    const int lock = open(directory.File(locked).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(lock, LOCK_SH), 0);

    TIniFile(path).WriteInteger("Defaults", "Brightness", 72);
    close(lock);

    Names expected = others;
    expected.insert(expected.end(), {"zentrik.ini", folder, link, pipe, locked});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DirectoryEntries(directory.Path()), expected);
    EXPECT_EQ(FileContent(path), "[Defaults]\nBrightness=72\n");
}

}  // namespace
}  // namespace settings_test
