/*
 * Tests how labels size, repaint and paint on the fake widgets. While the window is not shown,
 * labels keep their stored bounds and only mark their size as pending. Pending sizes are applied
 * before the Show handler runs. From then on, every real change to the caption, font or position
 * remeasures at once and invalidates the old and new rectangles, and painting draws each label in
 * the painted area once, clipped to its bounds.
 */
#include <algorithm>
#include <functional>

#include "ToolkitTest.h"

namespace {

class LabelSize : public ToolkitTest {
  protected:
    // Gives the bounds a label should have: it keeps its corner, and its text width and line
    // height come from the fake measurer plus one pixel each. An empty caption gives a 1x1
    // rectangle.
    static TRect Measured(const TLabel& label) {
        std::int32_t height = label.Font().Height();
        if (label.Caption().empty())
            return {label.Left(), label.Top(), label.Left() + 1, label.Top() + 1};
        return {label.Left(), label.Top(),
                label.Left() + FakeMeasurer::ExpectedWidth(height, label.Caption()) + 1,
                label.Top() + FakeMeasurer::ExpectedLineHeight(height) + 1};
    }
    // True when exactly this rectangle was invalidated at any point, whatever else was invalidated
    // too.
    static bool Marked(const FakeNativeWindow& window, const TRect& area) {
        return std::find(window.invalidated.begin(), window.invalidated.end(), area) !=
               window.invalidated.end();
    }
    std::unique_ptr<TTestForm> form = CreateTestForm();
};

TEST_F(LabelSize, StoredSizesStandWhileTheWindowIsInvisible) {
    form->LabelFirst->SetCaption("a much longer caption");
    form->LabelSecond->Font().SetSize(-60);
    // The stored 100x30 bounds stand even though the caption grew, and SizePending records that a
    // measurement is owed.
    EXPECT_EQ(form->LabelFirst->BoundsRect(), (TRect{10, 10, 110, 40}));
    EXPECT_EQ(form->LabelSecond->BoundsRect(), (TRect{60, 20, 160, 50}));
    EXPECT_TRUE(form->LabelFirst->SizePending());
    EXPECT_TRUE(widgets.Window().invalidated.empty());
}

TEST_F(LabelSize, PendingSizesAreAppliedBeforeTheShowHandler) {
    form->LabelFirst->SetCaption("changed");
    std::vector<TRect> seenInShow;
    form->whenShown = [&] {
        seenInShow = {form->LabelFirst->BoundsRect(), form->LabelSecond->BoundsRect()};
    };
    form->Show();
    ASSERT_EQ(seenInShow.size(), 2u);
    // "changed" has 7 characters at 13 pixels each and a line height of 25 at font Height 20, plus
    // one pixel on each side; LabelSecond's 6 characters measure 25 each with a line of 48.
    EXPECT_EQ(seenInShow[0], (TRect{10, 10, 10 + 7 * 13 + 1, 10 + 25 + 1}));
    EXPECT_EQ(seenInShow[1], (TRect{60, 20, 60 + 6 * 25 + 1, 20 + 48 + 1}));
}

TEST_F(LabelSize, FromTheShowHandlerOnEveryChangeResizesAtOnce) {
    form->whenShown = [&] {
        TLabel& label = *form->LabelSecond;
        label.SetLeft(300);
        label.SetTop(200);
        const struct {
            const char* caption;
            std::int32_t size;
        } steps[] = {{"88", -39}, {"88", -56}, {"88 utc", -56}, {"", -56}, {"Wednesday", -248}};
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << step.caption << " " << step.size);
            label.SetCaption(step.caption);
            label.Font().SetSize(step.size);
            EXPECT_EQ(label.BoundsRect(), Measured(label));
            EXPECT_EQ(label.Left(), 300);
            EXPECT_EQ(label.Top(), 200);
        }
    };
    form->Show();
    // The last step stands after the handler: "Wednesday" at Size -248, which is Height 331,
    // measures 9 * 199 wide and 389 high.
    EXPECT_EQ(form->LabelSecond->BoundsRect(), (TRect{300, 200, 300 + 9 * 199 + 1, 200 + 389 + 1}));
}

TEST_F(LabelSize, HeightFollowsTheFontAloneWidthTheText) {
    form->Show();
    TLabel& label = *form->LabelFirst;
    std::int32_t height = label.Height();
    label.SetCaption("W");
    std::int32_t narrow = label.Width();
    label.SetCaption("WWWW");
    // The caption changes only the width; only a font change alters the height.
    EXPECT_EQ(label.Height(), height);
    EXPECT_GT(label.Width(), narrow);
    label.Font().SetHeight(30);
    EXPECT_GT(label.Height(), height);
}

TEST_F(LabelSize, EmptyCaptionIsOneByOne) {
    form->LabelFirst->SetCaption("");
    form->Show();
    EXPECT_EQ(form->LabelFirst->Width(), 1);
    EXPECT_EQ(form->LabelFirst->Height(), 1);
}

// Assigning the value each property already has must neither call the measurer nor invalidate
// anything.
TEST_F(LabelSize, AssignmentsThatChangeNothingMeasureAndRepaintNothing) {
    form->Show();
    FakeNativeWindow& window = widgets.Window();
    window.invalidated.clear();
    int measured = widgets.measurer.calls;
    TLabel& label = *form->LabelFirst;
    label.SetCaption(label.Caption());
    label.Font().SetSize(label.Font().Size());
    label.Font().SetHeight(label.Font().Height());
    label.Font().SetColor(label.Font().Color());
    label.SetLeft(label.Left());
    label.SetTop(label.Top());
    EXPECT_EQ(widgets.measurer.calls, measured);
    EXPECT_TRUE(window.invalidated.empty());
}

TEST_F(LabelSize, CaptionChangeRepaintsTheOldAndTheNewArea) {
    form->Show();
    FakeNativeWindow& window = widgets.Window();
    TLabel& label = *form->LabelFirst;
    TRect before = label.BoundsRect();
    window.invalidated.clear();
    label.SetCaption("first and more");
    EXPECT_TRUE(Marked(window, before));
    EXPECT_TRUE(Marked(window, label.BoundsRect()));

    // Same size, new text: the area is repainted all the same.
    window.invalidated.clear();
    label.SetCaption("FIRST AND MORE");
    // The old and new rectangles are equal here, so the area is marked exactly once.
    EXPECT_EQ(window.invalidated, std::vector<TRect>{label.BoundsRect()});
}

TEST_F(LabelSize, MovingRepaintsTheOldAndTheNewArea) {
    form->Show();
    FakeNativeWindow& window = widgets.Window();
    TLabel& label = *form->LabelFirst;
    TRect before = label.BoundsRect();
    window.invalidated.clear();
    label.SetLeft(500);
    TRect after = label.BoundsRect();
    EXPECT_EQ(after.Left, 500);
    EXPECT_EQ(after.Right - after.Left, before.Right - before.Left);
    // Moving keeps the width and marks the old rectangle before the new one.
    EXPECT_EQ(window.invalidated, (std::vector<TRect>{before, after}));
}

TEST_F(LabelSize, CanvasMeasuresInTheLabelsCurrentFont) {
    form->Show();
    TLabel& label = *form->LabelFirst;
    EXPECT_EQ(label.Canvas().TextHeight("88"), FakeMeasurer::ExpectedLineHeight(20));
    label.Font().SetSize(-56);
    // Size -56 at 96 pixels per inch is Height 75, so the canvas follows the font change at once.
    EXPECT_EQ(label.Canvas().TextHeight("88"), FakeMeasurer::ExpectedLineHeight(75));
}

TEST_F(LabelSize, LabelsMadeInCodeJoinTheirWindowInCreationOrder) {
    // Adopt hands the label to the form and returns it, and it joins Labels() after the two labels
    // from the layout. With an empty caption it measures 1x1 at 0,0 on Show.
    TLabel* extra = form->Adopt(std::make_unique<TLabel>(form.get()));
    EXPECT_EQ(form->Labels(), (std::vector<TLabel*>{form->LabelFirst, form->LabelSecond, extra}));
    form->Show();
    EXPECT_EQ(extra->BoundsRect(), (TRect{0, 0, 1, 1}));
}

class LabelPainting : public ToolkitTest {};

TEST_F(LabelPainting, EachLabelOnceAtItsCornerInItsColourClippedToItsRectangle) {
    auto form = CreateTestForm();
    form->LabelSecond->Font().SetColor(clWhite);
    form->Show();
    // Paint with no area paints the whole window and returns what was drawn, in drawing order.
    RecordingPainter painter = widgets.Window().Paint();
    ASSERT_EQ(painter.drawn.size(), 2u);
    const TLabel* labels[] = {form->LabelFirst, form->LabelSecond};
    // LabelFirst keeps its default colour; only LabelSecond was changed.
    const TGraphicsColor colors[] = {clDefault, clWhite};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(labels[i]->Name());
        const DrawnText& drawn = painter.drawn[i];
        EXPECT_EQ(drawn.text, labels[i]->Caption());
        EXPECT_EQ(drawn.origin.X, labels[i]->Left());
        EXPECT_EQ(drawn.origin.Y, labels[i]->Top());
        EXPECT_EQ(drawn.clip, labels[i]->BoundsRect());
        EXPECT_EQ(drawn.fontHeight, labels[i]->Font().Height());
        EXPECT_EQ(drawn.color, colors[i]);
    }
}

TEST_F(LabelPainting, OnlyLabelsInThePaintedAreaAreDrawn) {
    auto form = CreateTestForm();
    form->Show();
    // Moving LabelSecond down takes it out of LabelFirst's rectangle, so painting that rectangle
    // reaches only LabelFirst.
    form->LabelSecond->SetTop(200);
    const TRect first = form->LabelFirst->BoundsRect();
    RecordingPainter painter = widgets.Window().Paint(first);
    ASSERT_EQ(painter.drawn.size(), 1u);
    EXPECT_EQ(painter.drawn[0].text, form->LabelFirst->Caption());
    // An area that only touches the label's bottom edge draws none of it.
    EXPECT_TRUE(widgets.Window()
                    .Paint({first.Left, first.Bottom, first.Right, first.Bottom + 5})
                    .drawn.empty());
}

// A repaint request marks the label's whole rectangle whenever the window
// has its platform window and is visible, also when the label would be
// painted just as it was last time: another client may have drawn over it.
TEST_F(LabelPainting, RepaintRequestMarksTheRectangleWhileTheWindowIsVisible) {
    auto requestNow = [this](TTestForm& form) {
        // Earlier marks are cleared first, so only the marks from this Invalidate are counted.
        widgets.Window().invalidated.clear();
        form.LabelFirst->Invalidate();
    };
    // Takes a fresh form through Create and Show and then a full paint.
    auto painted = [this](TTestForm& form) {
        form.Create();
        form.Show();
        widgets.Window().Paint();
    };
    struct Row {
        const char* what;
        // Brings a new window to the state and asks for LabelFirst's repaint.
        std::function<void(TTestForm&)> request;
        bool marked;
    };
    const Row rows[] = {
        {"in the create handler, before the platform window exists",
         [](TTestForm& form) {
             // The handler captures the form by reference and runs during Create, before the
             // native window exists.
             form.whenCreated = [&form] { form.LabelFirst->Invalidate(); };
             form.Create();
         },
         false},
        {"created, not yet shown",
         [&](TTestForm& form) {
             form.Create();
             requestNow(form);
         },
         false},
        {"shown, not yet painted",
         [&](TTestForm& form) {
             form.Create();
             form.Show();
             requestNow(form);
         },
         true},
        {"painted and unchanged since",
         [&](TTestForm& form) {
             painted(form);
             requestNow(form);
         },
         true},
        {"painted, changed and changed back",
         [&](TTestForm& form) {
             painted(form);
             form.LabelFirst->SetCaption("a much longer caption");
             form.LabelFirst->SetCaption("first");
             requestNow(form);
         },
         true},
        {"painted, then closed, which hides a window that is not the main one",
         [&](TTestForm& form) {
             painted(form);
             form.Close();
             requestNow(form);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TTestForm form(nullptr);
        row.request(form);
        // The expected rectangle is read after the request, so it is the one in force when the
        // label was marked.
        const std::vector<TRect> expected{form.LabelFirst->BoundsRect()};
        EXPECT_EQ(widgets.Window().invalidated, row.marked ? expected : std::vector<TRect>{});
    }
}

TEST_F(LabelPainting, ColourChangeRepaintsWithoutResizing) {
    auto form = CreateTestForm();
    form->Show();
    TRect bounds = form->LabelFirst->BoundsRect();
    widgets.Window().invalidated.clear();
    form->LabelFirst->Font().SetColor(clWhite);
    // A colour change leaves the bounds as they were and marks them once for repainting.
    EXPECT_EQ(form->LabelFirst->BoundsRect(), bounds);
    EXPECT_EQ(widgets.Window().invalidated, std::vector<TRect>{bounds});
}

}  // namespace
