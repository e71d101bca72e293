// What a write leaves in the file, byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>

#include "ChildProcess.h"
#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

using namespace std::string_literals;

// Exercises most rewrite rules at once: an indented key with blanks around the equals sign, a
// quoted value, an entry with no equals sign, and a blank line before the second section.
const std::string kSample =
    "; display settings\n"
    "[Defaults]\n"
    "  Brightness = 64\n"
    "UTC=1\n"
    "Inverse=\"0\"\n"
    "note without an equals sign\n"
    "\n"
    "[Display]\n"
    "mode=full\n";

// The same file after writing 72 to Defaults/Brightness. The key loses its indentation and blanks.
// The line without an equals sign gains one in front. The quotes stay, and exactly one blank line
// separates the two sections.
const std::string kSampleAfterWriting72 =
    "; display settings\n"
    "[Defaults]\n"
    "Brightness=72\n"
    "UTC=1\n"
    "Inverse=\"0\"\n"
    "=note without an equals sign\n"
    "\n"
    "[Display]\n"
    "mode=full\n";

// Where no section survives from the old file, a write of 72 to Defaults/Brightness leaves only
// these two lines. This covers an empty file, blank lines only, and a header that opens no
// section.
const std::string kCreated = "[Defaults]\nBrightness=72\n";

// One case: the file's bytes before, the integer written under section and key, and the exact
// bytes expected after. The name labels failures through SCOPED_TRACE.
struct RewriteRow {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    int32_t value;
    std::string after;
};

TEST(IniRewrite, WritesEverySectionAndLineInTheRewriteFormat) {
    // The rows show how a write treats the file. Names match whatever their case, but existing
    // lines keep their spelling. Only the first matching section and key change. A new key ends
    // its section, and a new section ends the file after a blank line. CR LF and lone CR become
    // LF. A header with a comment after it is no header: before any section it is dropped, and
    // inside one it becomes a nameless entry.
    const RewriteRow rows[] = {
        {"the sample file", kSample, "Defaults", "Brightness", 72, kSampleAfterWriting72},
        {"empty file", "", "Defaults", "Brightness", 72, kCreated},
        {"blank lines only", "\n \r\n", "Defaults", "Brightness", 72, kCreated},
        {"names stay as written in the file", "[DEFAULTS]\nbrightness=100\n", "Defaults",
         "Brightness", 108, "[DEFAULTS]\nbrightness=108\n"},
        {"a new key goes to the end of its section", "[Defaults]\nUTC=1\n[Display]\nmode=full\n",
         "Defaults", "Brightness", 72,
         "[Defaults]\nUTC=1\nBrightness=72\n\n[Display]\nmode=full\n"},
        {"a new section goes to the end", "[Other]\n", "Defaults", "Brightness", 72,
         "[Other]\n\n[Defaults]\nBrightness=72\n"},
        {"names of new sections and keys as the caller gives them", "[Other]\n", "dEfAuLtS",
         "bRiGhTnEsS", 72, "[Other]\n\n[dEfAuLtS]\nbRiGhTnEsS=72\n"},
        {"the first of two sections", "[Defaults]\nA=1\n[Defaults]\nBrightness=5\n", "Defaults",
         "Brightness", 72, "[Defaults]\nA=1\nBrightness=72\n\n[Defaults]\nBrightness=5\n"},
        {"the first of two keys", "[Defaults]\nBrightness=1\nBrightness=2\n", "Defaults",
         "Brightness", 72, "[Defaults]\nBrightness=72\nBrightness=2\n"},
        {"header followed by a comment opens nothing", "[Defaults] ; mine\nBrightness=5\n",
         "Defaults", "Brightness", 72, kCreated},
        {"header followed by a comment inside a section",
         "[Other]\nx=1\n[Defaults] ; mine\nBrightness=5\n", "Defaults", "Brightness", 72,
         "[Other]\nx=1\n=[Defaults] ; mine\nBrightness=5\n\n[Defaults]\nBrightness=72\n"},
        {"blanks inside brackets", "[ Defaults ]\nBrightness=5\n", "Defaults", "Brightness", 72,
         "[ Defaults ]\nBrightness=5\n\n[Defaults]\nBrightness=72\n"},
        {"CR LF line ends", "[Defaults]\r\nBrightness=5\r\nUTC=1\r\n", "Defaults", "Brightness", 72,
         "[Defaults]\nBrightness=72\nUTC=1\n"},
        {"lone CR line ends", "[Defaults]\rBrightness=5\rUTC=1", "Defaults", "Brightness", 72,
         "[Defaults]\nBrightness=72\nUTC=1\n"},
        {"comment right before the first header", "; mine\n[Defaults]\nBrightness=5\n", "Defaults",
         "Brightness", 72, "; mine\n[Defaults]\nBrightness=72\n"},
        {"lines before the comment and the first header are dropped",
         "stray\nBrightness=1\n; c\n[Defaults]\n", "Defaults", "Brightness", 72,
         "; c\n[Defaults]\nBrightness=72\n"},
        {"lines after the opening comment stay with it",
         "; a\n; b\nx = 1\n[Defaults]\nBrightness=5\n", "Defaults", "Brightness", 72,
         "; a\n; b\nx=1\n[Defaults]\nBrightness=72\n"},
        {"trimming, indentation and blank lines",
         "\t[Defaults] \x01\n\n  Brightness \t=\t 5  \n\n\n   UTC=1\n", "Defaults", "Brightness",
         72, "[Defaults]\nBrightness=72\nUTC=1\n"},
        {"nameless entries gain an equals sign", "[Defaults]\nnote\n  = y\n", "Defaults",
         "Brightness", 72, "[Defaults]\n=note\n=y\nBrightness=72\n"},
        {"later equals signs stay in the value", "[Defaults]\na = b = c\n", "Defaults",
         "Brightness", 72, "[Defaults]\na=b = c\nBrightness=72\n"},
        {"number sign, semicolon after a value and quotes are kept",
         "[Defaults]\n# x = 1\nUTC=1 ; note\nInverse='0'\n", "Defaults", "Brightness", 72,
         "[Defaults]\n# x=1\nUTC=1 ; note\nInverse='0'\nBrightness=72\n"},
        {"comment lines inside sections", "[Defaults]\n ; first\nBrightness=5\n;last=1\n",
         "Defaults", "Brightness", 72, "[Defaults]\n; first\nBrightness=72\n;last=1\n"},
        {"section with an empty name", "[]\nk=1\n", "Defaults", "Brightness", 72,
         "[]\nk=1\n\n[Defaults]\nBrightness=72\n"},
        {"header whose name begins with ;", "[;old]\nBrightness=1\n", "Defaults", "Brightness", 72,
         "[;old]\nBrightness=1\n\n[Defaults]\nBrightness=72\n"},
        {"header whose name begins with ; after the opening comment",
         "; c\n[;old]\nk=1\n[Defaults]\n", "Defaults", "Brightness", 72,
         "; c\n[;old]\nk=1\n\n[Defaults]\nBrightness=72\n"},
        {"byte-order mark is kept", "\xEF\xBB\xBF[Defaults]\r\nBrightness=5\r\n", "Defaults",
         "Brightness", 72, "\xEF\xBB\xBF[Defaults]\nBrightness=72\n"},
        {"bytes above 127 and inner NUL are kept", "[\xC3\xA4]\nk=\xFF\0x\n"s, "Defaults",
         "Brightness", 72, "[\xC3\xA4]\nk=\xFF\0x\n\n[Defaults]\nBrightness=72\n"s},
        {"the same value is written again", "[Defaults]\n  Brightness = 64\n", "Defaults",
         "Brightness", 64, "[Defaults]\nBrightness=64\n"},
        {"negative values", "[Defaults]\nBrightness=5\n", "Defaults", "Brightness", INT32_MIN,
         "[Defaults]\nBrightness=-2147483648\n"},
    };
    // One directory and one path serve every row. Each row overwrites the file before a fresh
    // TIniFile is built, so every object reads that row's before content.
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    for (const RewriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        PutFile(path, row.before);
        TIniFile settings(path);
        // The write saves at once, so the file can be compared right after without destroying the
        // object.
        settings.WriteInteger(row.section, row.key, row.value);
        EXPECT_EQ(FileContent(path), row.after);
        // Reading back through the same object checks that memory holds the written value. This
        // holds even where the write added a new section instead of changing the one on disk.
        EXPECT_EQ(settings.ReadInteger(row.section, row.key, 0), row.value);
    }
    // Only the settings file remains after all rows, so no save left a temporary file beside it.
    EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<std::string>{"zentrik.ini"});
}

TEST(IniRewrite, FirstWriteCreatesTheTwoLineFileWithTheUsualPermissions) {
    // Each umask gets its own directory and its own child process, so the test process's umask
    // never changes. The mode expected is 0666 without the umask's bits, e.g. 0666 & ~027 = 0640.
    for (mode_t mask : {mode_t{022}, mode_t{027}, mode_t{0}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        TestDirectory directory;
        const std::string path = directory.File("zentrik.ini");
        const std::string result = RunInChild(Identity::Same, [&] {
            umask(mask);
            TIniFile settings(path);
            return OutcomeOf([&] { settings.WriteInteger("Defaults", "Brightness", 72); });
        });
        EXPECT_EQ(result, "ok");
        EXPECT_EQ(FileContent(path), kCreated);
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
        EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
        EXPECT_EQ(DirectoryEntries(directory.Path()), std::vector<std::string>{"zentrik.ini"});
    }
}

TEST(IniRewrite, EachWriteSavesEverythingInMemory) {
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    PutFile(path, "[Defaults]\nBrightness=64\n");
    TIniFile settings(path);
    settings.WriteInteger("Defaults", "Brightness", 72);
    settings.WriteInteger("Defaults", "UTC", 1);
    // The second write also saved the first one's change, because each write saves the whole
    // content held in memory.
    EXPECT_EQ(FileContent(path), "[Defaults]\nBrightness=72\nUTC=1\n");
}

TEST(IniRewrite, HandEditsMadeMeanwhileAreReplacedByTheNextWrite) {
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    PutFile(path, "[Defaults]\nBrightness=64\n");
    TIniFile settings(path);
    PutFile(path, "[Defaults]\nBrightness=200\nInverse=1\n");
    // The object keeps what it read when it was built, so the hand edit to 200 is not seen.
    EXPECT_EQ(settings.ReadInteger("Defaults", "Brightness", 0), 64);
    // Even a write of the value already held saves all of memory, which drops the hand-added
    // Inverse line.
    settings.WriteInteger("Defaults", "Brightness", 64);
    EXPECT_EQ(FileContent(path), "[Defaults]\nBrightness=64\n");
}

TEST(IniRewrite, MemoryIsRebuiltFromTheLinesWritten) {
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    TIniFile settings(path);
    // The key is written with its blanks and read back trimmed.
    settings.WriteInteger("Defaults", " Pad ", 9);
    EXPECT_EQ(FileContent(path), "[Defaults]\n Pad =9\n");
    // Memory is rebuilt from the written line with the key trimmed. The plain name finds the
    // value, while the padded name gives the default 0.
    EXPECT_EQ(settings.ReadInteger("Defaults", "Pad", 0), 9);
    EXPECT_EQ(settings.ReadInteger("Defaults", " Pad ", 0), 0);
}

TEST(IniRewrite, FreeingWritesNothing) {
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    PutFile(path, "[Defaults]\n  Brightness = 64\r\n");
    // Destroying the object writes nothing back: the indentation and CR LF that a write would
    // normalize are still in the file.
    delete new TIniFile(path);
    EXPECT_EQ(FileContent(path), "[Defaults]\n  Brightness = 64\r\n");
}

}  // namespace
}  // namespace settings_test
