#include <gtest/gtest.h>

#include "settings/SettingsPath.h"

namespace {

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

}  // namespace
