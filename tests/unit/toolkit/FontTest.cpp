/*
 * Checks how TFont converts between Height and Size at a given pixels-per-inch, both through the
 * static helpers and through the setters, and when it notifies its change handler. The two carry
 * opposite signs, round half away from zero and yield 0 at zero resolution. Operands that go past
 * 32 bits must still give the exact result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "toolkit/Font.h"

namespace {

struct Conversion {
    std::int32_t pixelsPerInch;
    std::int32_t from;
    std::int32_t to;
};

TEST(FontRules, HeightGivesSizeRoundedHalfAwayFromZero) {
    // Size is minus Height times 72 over the resolution, rounded; for example 70 * 72 / 96 = 52.5
    // becomes 53, so -53, and INT32_MAX * 72 / 96 = 1610612735.25 becomes -1610612735.
    const Conversion rows[] = {
        {96, 70, -53},  // 52.5 away from zero
        {96, 52, -39},
        {72, 70, -70},
        {72, 52, -52},
        {96, -70, 53},  // -52.5 away from zero
        {96, 0, 0},
        {144, 1, -1},  // 0.5
        {144, -1, 1},  // -0.5
        {96, 4, -3},   // 3.0
        {120, 5, -3},  // 3.0
        {0, 70, 0},    // no resolution: no size, and no division by zero
        {96, std::numeric_limits<std::int32_t>::max(), -1610612735},  // product past 32 bits
    };
    for (const Conversion& row : rows) {
        SCOPED_TRACE(testing::Message() << "R=" << row.pixelsPerInch << " Height=" << row.from);
        EXPECT_EQ(TFont::SizeForHeight(row.from, row.pixelsPerInch), row.to);
        TFont font(row.pixelsPerInch);
        font.SetHeight(row.from);
        // Setting Height keeps it exactly as given, and only Size is derived from it.
        EXPECT_EQ(font.Height(), row.from);
        EXPECT_EQ(font.Size(), row.to);
    }
}

TEST(FontRules, SizeGivesHeightRoundedHalfAwayFromZero) {
    // Height is minus Size times the resolution over 72, rounded; for example -53 * 96 / 72 =
    // -70.67 gives 71, and 3 * 12 / 72 = 0.5 gives -1.
    const Conversion rows[] = {
        {96, -53, 71},  // 70.67
        {96, -56, 75},  // the first step of the fitting loop from -53
        {96, -59, 79},   {96, -248, 331},
        {96, -177, 236}, {96, -198, 264},
        {96, -141, 188}, {72, -70, 70},
        {72, -73, 73},   {96, 3, -4},
        {12, 3, -1},                                 // 0.5
        {12, -3, 1},                                 // -0.5
        {0, -56, 0},     {96, 30000000, -40000000},  // 30000000 * 96 does not fit 32 bits
    };
    for (const Conversion& row : rows) {
        SCOPED_TRACE(testing::Message() << "R=" << row.pixelsPerInch << " Size=" << row.from);
        EXPECT_EQ(TFont::HeightForSize(row.from, row.pixelsPerInch), row.to);
        TFont font(row.pixelsPerInch);
        font.SetSize(row.from);
        EXPECT_EQ(font.Size(), row.from);
        EXPECT_EQ(font.Height(), row.to);
    }
}

class FontChanges : public testing::Test {
  protected:
    FontChanges() {
        font.SetHeight(70);
        font.OnChange([this] { ++notified; });
    }
    // Height 70 at 96 pixels per inch gives Size -53, and the handler is attached after SetHeight,
    // so the setup itself is not counted in notified.
    TFont font{96};
    int notified = 0;
};

TEST_F(FontChanges, AssigningTheValueInForceDoesNothing) {
    font.SetHeight(70);
    font.SetSize(-53);
    font.SetColor(clDefault);
    EXPECT_EQ(notified, 0);
    // Size -53 would give Height 71: an equal Size must not recompute it.
    EXPECT_EQ(font.Height(), 70);
}

TEST_F(FontChanges, EachRealChangeNotifiesOnce) {
    font.SetSize(-56);
    EXPECT_EQ(notified, 1);
    font.SetHeight(52);
    EXPECT_EQ(notified, 2);
    font.SetColor(clWhite);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(font.Color(), clWhite);
}

TEST_F(FontChanges, LoweringTheSizeGrowsTheTypeAboutThreePointsAtATime) {
    std::int32_t height = font.Height();
    for (int step = 0; step < 10; ++step) {
        // Each step lowers Size by 3 points, which is 4 pixels at 96 pixels per inch before
        // rounding; for example -53 gives 70 and -56 gives 75, so a step adds between 3 and 5
        // pixels.
        font.SetSize(font.Size() - 3);
        EXPECT_GE(font.Height() - height, 3);
        EXPECT_LE(font.Height() - height, 5);
        height = font.Height();
    }
}

}  // namespace
