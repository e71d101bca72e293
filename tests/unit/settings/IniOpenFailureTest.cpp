// The settings file is found at start exactly as a save finds it, and only
// "no such file" counts as no file. Any other failure to reach or open it
// leaves a file that may be there: it is reported as a file that cannot be
// read, no settings object is made, and so nothing is ever written to it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "ChildProcess.h"
#include "SystemCallFaults.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

const std::string kSettings = "[Defaults]\nBrightness=96\nUTC=1\n\n[Display]\nmode=full\n";

struct OpenFailureRow {
    // The call of the read that fails, as SystemCallFaults records it.
    const char* call;
    int error;
    // The file is taken for missing, and every read gives its default.
    bool noFile;
};

TEST(IniOpenFailure, OnlyNoSuchFileCountsAsNoFile) {
    const OpenFailureRow rows[] = {
        {"openat directory", ENOENT, true},   {"openat directory", EACCES, false},
        {"openat directory", EIO, false},     {"openat directory", ENOMEM, false},
        {"readlinkat file", EACCES, false},   {"readlinkat file", EIO, false},
        {"openat file", ENOENT, true},        {"openat file", EACCES, false},
        {"openat file", EIO, false},          {"openat file", ELOOP, false},
        {"openat file", ENAMETOOLONG, false}, {"openat file", ENOMEM, false},
    };
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    PutFile(path, kSettings);
    const ino_t inode = StatusOf(path).st_ino;
    for (const OpenFailureRow& row : rows) {
        SCOPED_TRACE(std::string(row.call) + ": " + strerror(row.error));
        int brightness = 0;
        ArmFaults({{0, row.call, row.error}});
        const std::string outcome = OutcomeOf(
            [&] { brightness = TIniFile(path).ReadInteger("Defaults", "Brightness", 64); });
        DisarmFaults();

        if (row.noFile) {
            EXPECT_EQ(outcome, "ok");
            EXPECT_EQ(brightness, 64);
        } else {
            EXPECT_EQ(outcome, "EFOpenError: Unable to open file \"" + path + "\"");
        }
        EXPECT_EQ(FileContent(path), kSettings);
        EXPECT_EQ(StatusOf(path).st_ino, inode);
    }
}

}  // namespace
}  // namespace settings_test
