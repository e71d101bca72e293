// How the lines of a file become sections and keys, seen through reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

using namespace std::string_literals;

// Each row is one file content and one lookup. An empty expected value means the lookup must fall
// back to kDefault.
struct LookupRow {
    const char* name;
    std::string content;
    std::string section;
    std::string key;
    std::optional<int32_t> expected;  // empty: the default
};

// No row's file contains -77, so a fallback can always be told apart from a key that was found.
constexpr int32_t kDefault = -77;

TEST(IniLookup, FindsTheFirstMatchingSectionAndKey) {
    // Section and key names are compared with ASCII case folding but must have equal length, and
    // bytes above 127 must match exactly. The first matching section ends the search, so a key
    // found only in a later section of the same name is missed. A header followed by text is not a
    // header, and the lines under it stay in the section before. Lines before the first header
    // belong to no findable section. The s suffix keeps the embedded null byte in the content,
    // because a plain literal would stop there.
    const LookupRow rows[] = {
        {"plain", "[Defaults]\nBrightness=5\n", "Defaults", "Brightness", 5},
        {"names fold ASCII case", "[DEFAULTS]\nbrightness=100\n", "Defaults", "Brightness", 100},
        {"mixed case", "[dEfAuLtS]\nBRIGHTNESS=1\n", "DeFaUlTs", "bRiGhTnEsS", 1},
        {"bytes above 127 match exactly", "[\xC3\xA4]\nk=1\n", "\xC3\xA4", "k", 1},
        {"bytes above 127 do not fold", "[\xC3\xA4]\nk=1\n", "\xC3\x84", "k", std::nullopt},
        {"length must be equal", "[Defaults]\nBrightness=5\n", "Default", "Brightness",
         std::nullopt},
        {"first of two sections", "[Defaults]\nBrightness=1\n[Defaults]\nBrightness=2\n",
         "Defaults", "Brightness", 1},
        {"second section never read", "[Defaults]\nUTC=1\n[Defaults]\nBrightness=2\n", "Defaults",
         "Brightness", std::nullopt},
        {"first of two keys", "[Defaults]\nBrightness=1\nbrightness=2\n", "Defaults", "Brightness",
         1},
        {"header followed by a comment", "[Defaults] ; mine\nBrightness=5\n", "Defaults",
         "Brightness", std::nullopt},
        {"lines below such a header belong to the section before",
         "[Other]\n[Defaults] ; mine\nBrightness=5\n", "Other", "Brightness", 5},
        {"blanks inside brackets do not match", "[ Defaults ]\nBrightness=5\n", "Defaults",
         "Brightness", std::nullopt},
        {"blanks inside brackets are part of the name", "[ Defaults ]\nBrightness=5\n",
         " Defaults ", "Brightness", 5},
        {"CR LF line ends", "[Defaults]\r\nBrightness=5\r\n", "Defaults", "Brightness", 5},
        {"lone CR line ends", "[Defaults]\rBrightness=5\r", "Defaults", "Brightness", 5},
        {"LF CR line ends", "[Defaults]\n\rBrightness=5", "Defaults", "Brightness", 5},
        {"comment before the first header", "; mine\n[Defaults]\nBrightness=5\n", "Defaults",
         "Brightness", 5},
        {"lines before the first header are ignored", "Brightness=1\n[Defaults]\n", "Defaults",
         "Brightness", std::nullopt},
        {"the comment section is never found", "; c\nBrightness=1\n", "; c", "Brightness",
         std::nullopt},
        {"empty section name never matches", "[]\nBrightness=1\n", "", "Brightness", std::nullopt},
        {"section name beginning with ; never matches", "[;Defaults]\nBrightness=5\n", ";Defaults",
         "Brightness", std::nullopt},
        {"comment line is not a key", "[Defaults]\n;Brightness=1\nBrightness=2\n", "Defaults",
         "Brightness", 2},
        {"key name beginning with ; never matches", "[Defaults]\n;Brightness=1\n", "Defaults",
         ";Brightness", std::nullopt},
        {"number sign starts an ordinary key", "[Defaults]\n#Brightness=1\n", "Defaults",
         "#Brightness", 1},
        {"blanks around the equals sign", "[Defaults]\n  Brightness \t=  5 \n", "Defaults",
         "Brightness", 5},
        {"blank inside a name", "[Defaults]\nBright ness=5\n", "Defaults", "Bright ness", 5},
        {"later equals signs belong to the value", "[Defaults]\nBrightness=5=6\n", "Defaults",
         "Brightness", std::nullopt},
        {"nameless entry is never found", "[Defaults]\n=5\n", "Defaults", "", std::nullopt},
        {"control bytes are trimmed", "\x01\x02[Defaults]\x1f\nBrightness=5\0"s, "Defaults",
         "Brightness", 5},
        {"byte-order mark before the header", "\xEF\xBB\xBF[Defaults]\nBrightness=5\n", "Defaults",
         "Brightness", 5},
        {"byte-order mark before a comment", "\xEF\xBB\xBF; c\n[Defaults]\nBrightness=5\n",
         "Defaults", "Brightness", 5},
        {"empty file", "", "Defaults", "Brightness", std::nullopt},
        {"blank lines only", "\n  \r\n\t\n", "Defaults", "Brightness", std::nullopt},
    };
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    for (const LookupRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The same path is refilled on each row, and a new object reads it, so nothing carries
        // over between rows.
        PutFile(path, row.content);
        const TIniFile settings(path);
        EXPECT_EQ(settings.ReadInteger(row.section, row.key, kDefault),
                  row.expected.value_or(kDefault));
    }
}

TEST(IniLookup, ReadsTheSampleFile) {
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    // Blanks around the key and value are trimmed. The line without an equals sign and the later
    // Display section do not disturb lookups in Defaults.
    PutFile(path,
            "; display settings\n[Defaults]\n  Brightness = 64\nUTC=1\nInverse=\"0\"\n"
            "note without an equals sign\n\n[Display]\nmode=full\n");
    const TIniFile settings(path);
    EXPECT_EQ(settings.ReadInteger("Defaults", "Brightness", 0), 64);
    EXPECT_TRUE(settings.ReadBool("Defaults", "UTC", false));
    // The quoted "0" reads as false even though the default is true, so the quotes are not left in
    // the value.
    EXPECT_FALSE(settings.ReadBool("Defaults", "Inverse", true));
}

TEST(IniLookup, MissingFileGivesDefaultsAndCreatesNothing) {
    TestDirectory directory;
    const std::string path = directory.File("zentrik.ini");
    {
        const TIniFile settings(path);
        // FileName returns the path exactly as it was given.
        EXPECT_EQ(settings.FileName(), path);
        EXPECT_EQ(settings.ReadInteger("Defaults", "Brightness", 64), 64);
        EXPECT_FALSE(settings.ReadBool("Defaults", "UTC", false));
        EXPECT_FALSE(settings.ReadBool("Defaults", "Inverse", false));
    }
    // Checked after the inner scope ends, so neither reading nor destroying the object may create
    // the file.
    EXPECT_TRUE(DirectoryEntries(directory.Path()).empty());
}

}  // namespace
}  // namespace settings_test
