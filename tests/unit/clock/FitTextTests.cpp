// FormShow: the hours and minutes grown in steps of 3 points until "88"
// stands taller than 7/20 of the client height, the other sizes derived
// from that, and the four labels placed.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ClockWindowTest.h"
#include "toolkit/Font.h"
#include "toolkit/Label.h"

namespace {

class FitText : public ClockWindowTest {
  protected:
    void SetScreen(std::int32_t width, std::int32_t height) {
        widgets.firstMonitor = {width, height};
    }

    // Widths of the texts named, the fake's widths for any other.
    void SetTextWidths(std::map<std::string, std::int32_t> widths) {
        measurer.textWidth = [widths](std::int32_t em, std::string_view text) {
            auto found = widths.find(std::string(text));
            return found != widths.end() ? found->second : FakeMeasurer::ExpectedWidth(em, text);
        };
    }

    std::vector<std::string> Placements() const {
        return {Placement("LabelHHMM", *form->LabelHHMM), Placement("LabelSS", *form->LabelSS),
                Placement("LabelDate", *form->LabelDate), Placement("LabelDay", *form->LabelDay)};
    }
};

// The worked example: at 96 pixels per inch the stored sizes are -53 and
// -39, each step adds 4 pixels of height, and a line 48 pixels taller than
// the em stops the loop at -248 (331 pixels, a line of 379) on 1080 rows.
TEST_F(FitText, WorkedExampleAt96PixelsPerInch) {
    struct Row {
        const char* mode;
        const char* settingsText;
        std::int32_t hhmm, ss, date, day;
    };
    const Row rows[] = {
        {"local", "", -248, -177, -177, -248},
        {"UTC", "[Defaults]\nUTC=1\n", -198, -141, -177, -248},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        settings.Write(row.settingsText);
        measurer.lineHeight = [](std::int32_t em) { return em + 48; };
        Show();
        EXPECT_EQ(form->LabelHHMM->Font().Size(), row.hhmm);
        EXPECT_EQ(form->LabelSS->Font().Size(), row.ss);
        EXPECT_EQ(form->LabelDate->Font().Size(), row.date);
        EXPECT_EQ(form->LabelDay->Font().Size(), row.day);
        EXPECT_EQ(form->LabelDay->Font().Height(), 331);
        EXPECT_EQ(form->LabelDate->Font().Height(), 236);
        form->Destroy();
        form.reset();
    }
    EXPECT_EQ(TFont::HeightForSize(-198, 96), 264);
    EXPECT_EQ(TFont::HeightForSize(-141, 96), 188);
}

// At 72 pixels per inch sizes are negated heights and a step adds exactly
// 3 pixels: 70, 73, 76, ... With a line "offset" pixels taller than the em,
// the first rows of each pair reach the threshold exactly and must take one
// more step; the second rows pass it by one and stop there.
TEST_F(FitText, GrowsUntilTheSampleIsStrictlyTallerThanSevenTwentiethsOfTheClientHeight) {
    struct Row {
        std::int32_t clientHeight;  // threshold in the comment
        std::int32_t offset;
        std::int32_t fitted;
    };
    const Row rows[] = {
        {480, 2, -169},  {480, 3, -166},   // 168: line 168 at em 166 goes on
        {768, 0, -271},  {768, 1, -268},   // 268, truncated from 268.8
        {1080, 2, -379}, {1080, 3, -376},  // 378
        {2160, 2, -757}, {2160, 3, -754},  // 756
    };
    SetResolution(72);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.clientHeight << " rows, offset " << row.offset);
        SetScreen(1920, row.clientHeight);
        measurer.lineHeight = [offset = row.offset](std::int32_t em) { return em + offset; };
        Show();
        EXPECT_EQ(form->LabelHHMM->Font().Size(), row.fitted);
        EXPECT_EQ(form->LabelHHMM->Font().Height(), -row.fitted);
        form->Destroy();
        form.reset();
    }
}

TEST_F(FitText, TakesOneStepEvenWhenTheStoredTypeIsAlreadyTallEnough) {
    SetScreen(1920, 100);  // threshold 35, below the stored type's line
    Show();
    EXPECT_EQ(form->LabelHHMM->Font().Size(), -56);
    EXPECT_EQ(form->LabelHHMM->Font().Height(), 75);
}

TEST_F(FitText, ReadsTheClientHeightAfreshOnEveryPass) {
    SetResolution(72);
    measurer.lineHeight = [](std::int32_t em) { return em; };
    // The window shrinks to 480 rows (threshold 168) once the type passes
    // 100 pixels; 1080 rows alone would stop the loop at 379.
    measurer.beforeMeasuring = [this] {
        if (form && form->LabelHHMM->Font().Height() > 100) form->ClientResized({1920, 480});
    };
    Show();
    EXPECT_EQ(form->LabelHHMM->Font().Size(), -169);
}

// A typeface that stops growing, or a resolution that rounds to 0 and keeps
// every font at its default size, must not keep the window from appearing.
// The loop gives up after 100 steps without growth, or after 20000 steps.
TEST_F(FitText, GivesUpWhenTheTypeStopsGrowing) {
    struct Row {
        const char* typeface;
        std::function<std::int32_t(std::int32_t)> lineHeight;
        std::int32_t fitted;
    };
    const Row rows[] = {
        // Grows to 200 at em 202, then 100 steps more.
        {"capped at 200", [](std::int32_t em) { return std::min(em, 200); }, -502},
        // First measure 50, then 100 steps more.
        {"one size only", [](std::int32_t) { return 50; }, -373},
        // A pixel every 200 of em (67 steps) never stalls for 100 steps,
        // but would need 25000 steps to pass 378.
        {"growing very slowly", [](std::int32_t em) { return em / 200; }, -60070},
    };
    SetResolution(72);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typeface);
        measurer.lineHeight = row.lineHeight;
        Show();
        EXPECT_EQ(form->LabelHHMM->Font().Size(), row.fitted);
        // The rest of the handler still ran, and the window went on screen.
        EXPECT_EQ(form->LabelDay->Font().Size(), row.fitted);
        EXPECT_EQ(form->LabelDate->Font().Size(), row.fitted * 5 / 7);
        EXPECT_EQ(form->LabelDate->Top(), form->ClientHeight() - 10 - form->LabelDate->Height());
        EXPECT_TRUE(Native().shown);
        form->Destroy();
        form.reset();
    }
}

// The bounds of the loop never cut short a display that reports a sensible
// size with a typeface that scales: the result is the plain loop's.
TEST_F(FitText, TheLoopsBoundsLeaveEverySensibleDisplayAlone) {
    for (std::int32_t pixelsPerInch : {24, 48, 72, 96, 144, 300}) {
        for (std::int32_t clientHeight : {240, 480, 1080, 2160, 4320, 8640}) {
            SCOPED_TRACE(testing::Message()
                         << pixelsPerInch << " ppi, " << clientHeight << " rows");
            std::int32_t size = TFont::SizeForHeight(70, pixelsPerInch);
            do {
                size -= 3;
            } while (FakeMeasurer::ExpectedLineHeight(TFont::HeightForSize(size, pixelsPerInch)) <=
                     clientHeight * 7 / 20);
            SetResolution(pixelsPerInch);
            SetScreen(1920, clientHeight);
            Show();
            EXPECT_EQ(form->LabelHHMM->Font().Size(), size);
            form->Destroy();
            form.reset();
        }
    }
}

TEST_F(FitText, PlacesTheFourLabels) {
    struct Row {
        const char* mode;
        const char* settingsText;
        std::vector<std::string> placements;
    };
    // The worked example's type with the fake's widths (a character is
    // em * 6 / 10 + 1 wide), on 1920 x 1080. Label sizes are one pixel
    // more than the text each way.
    const Row rows[] = {
        {"local",
         "",
         {"LabelHHMM at (319,8) size 996x380", "LabelSS at (1315,84) size 285x285",
          "LabelDate at (178,785) size 1563x285", "LabelDay at (64,395) size 1792x380"}},
        // "88 utc" beside smaller hours and minutes; the bottom rows as before.
        {"UTC",
         "[Defaults]\nUTC=1\n",
         {"LabelHHMM at (222,8) size 796x313", "LabelSS at (1018,68) size 679x237",
          "LabelDate at (178,785) size 1563x285", "LabelDay at (64,395) size 1792x380"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        settings.Write(row.settingsText);
        measurer.lineHeight = [](std::int32_t em) { return em + 48; };
        Show();
        EXPECT_EQ(Placements(), row.placements);
        form->Destroy();
        form.reset();
    }
}

TEST_F(FitText, CentresEachRowTruncatingTowardZero) {
    struct Row {
        const char* what;
        std::int32_t hhmmText, ssText, dateText, dayText;  // text widths
        std::int32_t hhmmLeft, ssLeft, dateLeft, dayLeft;
    };
    const Row rows[] = {
        // 1001 pixels in 1920: 459, the odd pixel going to the right.
        {"1001 wide", 599, 400, 1000, 1000, 459, 1059, 459, 459},
        // 21 pixels wider than the window: -10, not -11.
        {"1941 wide", 1239, 700, 1940, 1940, -10, 1230, -10, -10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetTextWidths({{"09:05", row.hhmmText},
                       {"88", row.ssText},
                       {"25-Dec-2013", row.dateText},
                       {"Wednesday", row.dayText}});
        Show();
        EXPECT_EQ(form->LabelHHMM->Left(), row.hhmmLeft);
        EXPECT_EQ(form->LabelSS->Left(), row.ssLeft);
        EXPECT_EQ(form->LabelDate->Left(), row.dateLeft);
        EXPECT_EQ(form->LabelDay->Left(), row.dayLeft);
        form->Destroy();
        form.reset();
    }
}

TEST_F(FitText, SetsTheSecondsLowBesideTheHoursAndMinutes) {
    // At 72 ppi with a line 10 pixels taller than the em, 1105 rows
    // (threshold 386) fit the type at 379: the hours and minutes are 390
    // high, the seconds (270) 281, and 281 * 107 / 100 = 300.
    SetResolution(72);
    SetScreen(1920, 1105);
    measurer.lineHeight = [](std::int32_t em) { return em + 10; };
    Show();
    EXPECT_EQ(form->LabelHHMM->Height(), 390);
    EXPECT_EQ(form->LabelSS->Height(), 281);
    EXPECT_EQ(form->LabelSS->Top(), 98);
    EXPECT_EQ(form->LabelHHMM->Top(), 8);
}

TEST_F(FitText, StacksTheDateAndWeekdayAboveTheBottomEdge) {
    // The weekday is set at least as large as the fitted hours and minutes,
    // so one typeface cannot give a 200-pixel date and a 280-pixel weekday
    // on 1080 rows; here the sample "88" stands 100 pixels taller than the
    // em to end the loop at 280, while lines are one pixel less than it.
    SetResolution(72);
    measurer.lineHeight = [](std::int32_t em) { return em - 1; };
    measurer.extentHeight = [](std::int32_t em) { return em + 100; };
    Show();
    ASSERT_EQ(form->LabelHHMM->Font().Size(), -280);
    EXPECT_EQ(form->LabelDate->Height(), 200);
    EXPECT_EQ(form->LabelDate->Top(), 870);
    EXPECT_EQ(form->LabelDay->Height(), 280);
    EXPECT_EQ(form->LabelDay->Top(), 580);
}

TEST_F(FitText, WritesTheLocalTimeAndLeavesTheOtherCaptions) {
    clock.Set(1387962307 + 14 * 3600 + 54 * 60);  // 23:59:07
    Show();
    EXPECT_EQ(form->LabelHHMM->Caption(), "23:59");
    EXPECT_EQ(form->LabelSS->Caption(), "88");
    EXPECT_EQ(form->LabelDate->Caption(), "25-Dec-2013");
    EXPECT_EQ(form->LabelDay->Caption(), "Wednesday");
    // The caption equal to the stored one changed nothing; the font did.
    EXPECT_EQ(form->LabelHHMM->Height(),
              FakeMeasurer::ExpectedLineHeight(form->LabelHHMM->Font().Height()) + 1);
    EXPECT_EQ(clock.reads, 1);
}

}  // namespace
