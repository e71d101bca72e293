// Integer and boolean reads, one key per case in one file, the way the
// clock's reads see them.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "TestDirectory.h"
#include "settings/IniFile.h"

namespace settings_test {
namespace {

// Builds one [Values] section with key k<index> set to each row's value verbatim, so no row may
// hold a line break. Key produces the same names for the reads.
template <class Row>
std::string FileWithOneKeyPerRow(const std::vector<Row>& rows) {
    std::string text = "[Values]\n";
    for (size_t index = 0; index < rows.size(); ++index) {
        text += "k" + std::to_string(index) + "=" + rows[index].value + "\n";
    }
    return text;
}

std::string Key(size_t index) {
    return "k" + std::to_string(index);
}

struct IntegerRow {
    std::string value;
    std::optional<int32_t> expected;  // empty: the default
};

// No row expects -77, so a rejected value cannot pass as a parsed one.
constexpr int32_t kDefault = -77;

TEST(IniReadInteger, ConvertsEveryNotationAndRejectsTheRest) {
    // Decimal may carry a sign and leading zeros and must fit int32. Hex ($, x, 0x), binary (%)
    // and octal (&) take any 32-bit pattern, so $FFFFFFFF is -1 and a leading minus negates it,
    // giving -$FFFFFFFF = 1. Matching quotes are stripped, and blanks after the opening quote are
    // allowed. A trailing blank or text, a lone sign or prefix, and an empty value give the
    // default. A value of 255 characters parses but one of 256 does not, and quotes do not count
    // toward that length.
    const std::vector<IntegerRow> rows = {
        {"64", 64},
        {"+64", 64},
        {"064", 64},
        {"-8", -8},
        {"$40", 64},
        {"x40", 64},
        {"X40", 64},
        {"0x40", 64},
        {"0X40", 64},
        {"%1000000", 64},
        {"&100", 64},
        {"\"72\"", 72},
        {"'72'", 72},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$100000000", std::nullopt},
        {"-$80000000", INT32_MIN},
        {"-$FFFFFFFF", 1},
        {"-0x10", -16},
        {"-x10", -16},
        {"$ff", 255},
        {"$fF", 255},
        {"%11111111111111111111111111111111", -1},
        {"%100000000000000000000000000000000", std::nullopt},
        {"&37777777777", -1},
        {"&40000000000", std::nullopt},
        {"%2", std::nullopt},
        {"&8", std::nullopt},
        {"$G", std::nullopt},
        {"0", 0},
        {"-0", 0},
        {"000", 0},
        {"$0", 0},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"x", std::nullopt},
        {"%", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"00x40", std::nullopt},
        {"64 ; note", std::nullopt},
        {"6 4", std::nullopt},
        {"64px", std::nullopt},
        {"1e2", std::nullopt},
        {"12.5", std::nullopt},
        {"\"72", std::nullopt},
        {"'72\"", std::nullopt},
        {"\" \t72\"", 72},
        {"\"72 \"", std::nullopt},
        {"\"\"", std::nullopt},
        {"", std::nullopt},
        {std::string(253, '0') + "64", 64},
        {std::string(254, '0') + "64", std::nullopt},
        {"\"" + std::string(253, '0') + "64\"", 64},
    };
    TestDirectory directory;
    PutFile(directory.File("values.ini"), FileWithOneKeyPerRow(rows));
    // All rows share one file and one const object, so reads must leave the object as it was.
    const TIniFile settings(directory.File("values.ini"));
    for (size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE("value " + rows[index].value);
        EXPECT_EQ(settings.ReadInteger("Values", Key(index), kDefault),
                  rows[index].expected.value_or(kDefault));
    }
}

struct BooleanRow {
    std::string value;
    std::optional<bool> expected;  // empty: the default
};

TEST(IniReadBool, TrueExactlyWhenTheValueStartsWithOne) {
    // True only when the unquoted value starts with the character 1. Anything else, including
    // true, -1 and a blank before the 1 inside quotes, is false. An empty value, quoted or not,
    // gives the default.
    const std::vector<BooleanRow> rows = {
        {"1", true},          {"10", true},           {"1abc", true},
        {"1 ; note", true},   {"\"1\"", true},        {"'1'", true},
        {"0", false},         {"2", false},           {"-1", false},
        {"true", false},      {"True", false},        {"yes", false},
        {"on", false},        {"\" 1\"", false},      {"", std::nullopt},
        {"''", std::nullopt}, {"\"\"", std::nullopt},
    };
    TestDirectory directory;
    PutFile(directory.File("values.ini"), FileWithOneKeyPerRow(rows));
    const TIniFile settings(directory.File("values.ini"));
    for (size_t index = 0; index < rows.size(); ++index) {
        // Both defaults are tried, so a row that expects the default cannot pass because the
        // default happens to match.
        for (bool defaultValue : {false, true}) {
            SCOPED_TRACE("value " + rows[index].value + ", default " +
                         std::to_string(defaultValue));
            EXPECT_EQ(settings.ReadBool("Values", Key(index), defaultValue),
                      rows[index].expected.value_or(defaultValue));
        }
    }
}

// A key missing from an existing section, and an existing key under a missing section, both give
// the default, whichever it is.
TEST(IniReadBool, MissingKeyOrSectionGivesTheDefault) {
    TestDirectory directory;
    PutFile(directory.File("values.ini"), "[Values]\nk=1\n");
    const TIniFile settings(directory.File("values.ini"));
    for (bool defaultValue : {false, true}) {
        EXPECT_EQ(settings.ReadBool("Values", "other", defaultValue), defaultValue);
        EXPECT_EQ(settings.ReadBool("Other", "k", defaultValue), defaultValue);
    }
}

}  // namespace
}  // namespace settings_test
