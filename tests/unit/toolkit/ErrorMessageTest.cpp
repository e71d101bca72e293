/*
 * Checks the text and title an error box shows. The text is the message with a closing full stop
 * added unless it already ends in one, followed by fixed instructions. The title is the
 * application title if there is one; otherwise it is the executable's file name without its last
 * extension, falling back to "Error".
 */
#include <gtest/gtest.h>

#include "toolkit/ErrorMessage.h"

namespace {

const std::string kInstructions =
    "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";

TEST(ErrorBoxText, FullStopThenAnEmptyLineThenTheInstructions) {
    const struct {
        std::string message;
        std::string shown;
    } rows[] = {
        {"abc", "abc."},
        {"abc.", "abc."},
        {"", ""},
        {".", "."},
        {"Stream write error", "Stream write error."},
        {"ends with a blank ", "ends with a blank ."},
        {"line\none", "line\none."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        // An empty message gets no full stop, so it yields kInstructions alone, and "abc." is not
        // given a second full stop.
        EXPECT_EQ(ErrorBoxText(row.message), row.shown + kInstructions);
    }
}

TEST(ErrorBoxTitle, ApplicationTitleElseExecutableNameElseError) {
    const struct {
        std::string title;
        std::string path;
        std::string shown;
    } rows[] = {
        {"", "/x/word.bin", "word"},
        {"", "/x/.hidden", "Error"},
        {"", "/usr/bin/zentrik", "zentrik"},
        {"", "/a.b/plain", "plain"},               // a full stop in a folder does not count
        {"", "/x/archive.tar.gz", "archive.tar"},  // cut before the last full stop only
        {"", "/x/trailing.", "trailing"},
        {"", "", "Error"},
        {"", "relative", "relative"},
        {"Clock", "/x/word.bin", "Clock"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // "/x/.hidden" leaves nothing before its only full stop, so an empty name falls back to
        // "Error" just as an empty path does.
        EXPECT_EQ(ErrorBoxTitle(row.title, row.path), row.shown);
    }
}

}  // namespace
