/*
 * Checks the layout text parser from several sides. A parse must give back a tree of named,
 * classed objects whose properties stay in text order. Each kind of value must read back through
 * its own typed getter. Malformed text must throw EFilerError with a message naming the line.
 * Reading a value as the wrong kind, or as an integer outside 32 bits, must throw. Name comparison
 * must ignore ASCII case only.
 */
#include <gtest/gtest.h>

#include "runtime/Exceptions.h"
#include "toolkit/Layout.h"

namespace {

// The sample covers each value kind once: a positive and a negative integer, a string with a
// doubled quote, an empty string, a bare identifier, a dotted name and a boolean word. It also
// holds one child with a lower-case property name and one child with no properties.
const char kLayout[] = R"(
object Root: TRoot
  Number = 42
  Negative = -7
  Text = 'it''s here'
  Empty = ''
  Style = bsNone
  Font.Height = 70
  Flag = False

  object Child: TChild
    left = 384
  end
  object Other: TOther
  end
end
)";

TEST(ParseLayout, ReadsObjectsAndPropertiesInStreamOrder) {
    LayoutObject root = ParseLayout(kLayout);
    EXPECT_EQ(root.name, "Root");
    EXPECT_EQ(root.className, "TRoot");

    std::vector<std::string> names;
    // properties is a sequence of name/value pairs, so the order read from the text is kept rather
    // than sorted.
    for (const auto& [name, value] : root.properties) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Number", "Negative", "Text", "Empty", "Style",
                                               "Font.Height", "Flag"}));
    EXPECT_EQ(root.properties[0].second.AsInteger(), 42);
    EXPECT_EQ(root.properties[1].second.AsInteger(), -7);
    // A doubled quote inside a quoted string reads back as one quote.
    EXPECT_EQ(root.properties[2].second.AsString(), "it's here");
    EXPECT_EQ(root.properties[3].second.AsString(), "");
    EXPECT_EQ(root.properties[4].second.AsIdentifier(), "bsNone");
    // "Font.Height" stays a single property name; it does not become a nested Font object.
    EXPECT_EQ(root.properties[5].second.AsInteger(), 70);
    // The word False is read through AsBoolean, the same way the identifier tests below read TRUE.
    EXPECT_FALSE(root.properties[6].second.AsBoolean());

    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, "Child");
    EXPECT_EQ(root.children[0].className, "TChild");
    EXPECT_EQ(root.children[0].properties[0].first, "left");
    EXPECT_EQ(root.children[1].name, "Other");
    EXPECT_TRUE(root.children[1].properties.empty());
}

TEST(ParseLayout, MalformedTextIsAnErrorNamingTheLine) {
    const struct {
        const char* text;
        const char* why;
    } rows[] = {
        {"", "Layout line 0: the layout is empty"},
        {"thing Root: TRoot\nend\n", "Layout line 1: \"object\" is expected"},
        {"object Root TRoot\nend\n", "Layout line 1: \":\" is expected after the name"},
        {"object Root: TRoot\n  A = 1\n", "Layout line 2: \"end\" is missing for Root"},
        {"object Root: TRoot\n  A 1\nend\n", "Layout line 2: \"=\" is expected"},
        {"object Root: TRoot\n  A =\nend\n", "Layout line 2: a value is expected"},
        {"object Root: TRoot\n  A = 'open\nend\n", "Layout line 2: the string is not closed"},
        {"object Root: TRoot\n  A = 12x\nend\n", "Layout line 2: \"12x\" is not a whole number"},
        {"object Root: TRoot\n  A = b c\nend\n", "Layout line 2: unexpected text after b"},
        {"object Root: TRoot\nend\nobject X: TX\nend\n",
         "Layout line 3: text after the end of the root object"},
    };
    // Each row must throw EFilerError with exactly that message. A parse that returns is a
    // failure, and any other exception type escapes the test.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            ParseLayout(row.text);
            ADD_FAILURE() << "no error";
        } catch (const EFilerError& error) {
            EXPECT_STREQ(error.what(), row.why);
        }
    }
}

TEST(LayoutValue, ReadingAsAnotherKindIsAnError) {
    EXPECT_THROW(LayoutValue::String("7").AsInteger(), EFilerError);
    EXPECT_THROW(LayoutValue::Integer(7).AsString(), EFilerError);
    EXPECT_THROW(LayoutValue::Integer(7).AsIdentifier(), EFilerError);
    EXPECT_THROW(LayoutValue::Identifier("Maybe").AsBoolean(), EFilerError);
    // 1 << 31 is one past INT32_MAX, so AsInteger refuses it, while its negation is exactly
    // INT32_MIN and fits.
    EXPECT_THROW(LayoutValue::Integer(std::int64_t{1} << 31).AsInteger(), EFilerError);
    EXPECT_EQ(LayoutValue::Integer(-(std::int64_t{1} << 31)).AsInteger(), INT32_MIN);
    // An upper-case TRUE still reads as true, while an identifier such as Maybe is not a boolean
    // at all.
    EXPECT_TRUE(LayoutValue::Identifier("TRUE").AsBoolean());
}

TEST(SameName, IgnoresAsciiCaseOnly) {
    EXPECT_TRUE(SameName("OnClick", "onclick"));
    EXPECT_TRUE(SameName("Font.Height", "FONT.HEIGHT"));
    EXPECT_FALSE(SameName("Left", "Lefts"));
    EXPECT_FALSE(SameName("Top", "Tap"));
}

}  // namespace
