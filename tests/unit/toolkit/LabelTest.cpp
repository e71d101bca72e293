#include <algorithm>
#include <functional>

#include "ToolkitTest.h"

namespace {

class LabelSize : public ToolkitTest {
  protected:
    static TRect Measured(const TLabel& label) {
        std::int32_t height = label.Font().Height();
        if (label.Caption().empty())
            return {label.Left(), label.Top(), label.Left() + 1, label.Top() + 1};
        return {label.Left(), label.Top(),
                label.Left() + FakeMeasurer::ExpectedWidth(height, label.Caption()) + 1,
                label.Top() + FakeMeasurer::ExpectedLineHeight(height) + 1};
    }
    static bool Marked(const FakeNativeWindow& window, const TRect& area) {
        return std::find(window.invalidated.begin(), window.invalidated.end(), area) !=
               window.invalidated.end();
    }
    std::unique_ptr<TTestForm> form = CreateTestForm();
};

TEST_F(LabelSize, StoredSizesStandWhileTheWindowIsInvisible) {
    form->LabelFirst->SetCaption("a much longer caption");
    form->LabelSecond->Font().SetSize(-60);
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
    EXPECT_EQ(form->LabelSecond->BoundsRect(), (TRect{300, 200, 300 + 9 * 199 + 1, 200 + 389 + 1}));
}

TEST_F(LabelSize, HeightFollowsTheFontAloneWidthTheText) {
    form->Show();
    TLabel& label = *form->LabelFirst;
    std::int32_t height = label.Height();
    label.SetCaption("W");
    std::int32_t narrow = label.Width();
    label.SetCaption("WWWW");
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
    EXPECT_EQ(window.invalidated, (std::vector<TRect>{before, after}));
}

TEST_F(LabelSize, RepaintRequestMarksOnlyOnceTheWindowIsVisible) {
    form->LabelFirst->Invalidate();
    EXPECT_TRUE(widgets.Window().invalidated.empty());
    form->Show();
    widgets.Window().invalidated.clear();
    form->LabelFirst->Invalidate();
    EXPECT_EQ(widgets.Window().invalidated, std::vector<TRect>{form->LabelFirst->BoundsRect()});
}

TEST_F(LabelSize, CanvasMeasuresInTheLabelsCurrentFont) {
    form->Show();
    TLabel& label = *form->LabelFirst;
    EXPECT_EQ(label.Canvas().TextHeight("88"), FakeMeasurer::ExpectedLineHeight(20));
    label.Font().SetSize(-56);
    EXPECT_EQ(label.Canvas().TextHeight("88"), FakeMeasurer::ExpectedLineHeight(75));
}

TEST_F(LabelSize, LabelsMadeInCodeJoinTheirWindowInCreationOrder) {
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
    RecordingPainter painter = widgets.Window().Paint();
    ASSERT_EQ(painter.drawn.size(), 2u);
    const TLabel* labels[] = {form->LabelFirst, form->LabelSecond};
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

// A repaint request for a label that would be drawn exactly as it was last
// painted marks nothing; any difference in what it draws is marked, and a
// label never painted is marked too.
TEST_F(LabelPainting, RequestAfterPaintMarksOnlyWhatWouldBeDrawnDifferently) {
    struct Row {
        const char* what;
        bool paintFirst;
        std::function<void(TLabel&)> change;
        bool marked;
    };
    const Row rows[] = {
        {"unchanged since painted", true, [](TLabel&) {}, false},
        {"never painted", false, [](TLabel&) {}, true},
        {"caption of the same width", true, [](TLabel& l) { l.SetCaption("firsT"); }, true},
        {"colour", true, [](TLabel& l) { l.Font().SetColor(clWhite); }, true},
        {"font", true, [](TLabel& l) { l.Font().SetSize(-30); }, true},
        {"moved", true, [](TLabel& l) { l.SetLeft(l.Left() + 1); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto form = CreateTestForm();
        TLabel& label = *form->LabelFirst;
        form->Show();
        ASSERT_EQ(label.Caption(), "first");
        if (row.paintFirst) widgets.Window().Paint();
        row.change(label);
        widgets.Window().invalidated.clear();
        label.Invalidate();
        EXPECT_EQ(widgets.Window().invalidated.size(), row.marked ? 1u : 0u);
    }
}

// The pixels on the screen are those of the last paint of each part of the
// label: a label drawn in one state, changed and changed back before the
// next paint is still drawn again in that paint.
TEST_F(LabelPainting, AChangeUndoneBeforeThePaintIsStillPainted) {
    auto form = CreateTestForm();
    form->Show();
    widgets.Window().Paint();
    form->LabelFirst->SetCaption("a much longer caption");
    form->LabelFirst->SetCaption("first");
    form->LabelFirst->Invalidate();
    EXPECT_TRUE(std::find(widgets.Window().invalidated.begin(), widgets.Window().invalidated.end(),
                          form->LabelFirst->BoundsRect()) != widgets.Window().invalidated.end());
}

TEST_F(LabelPainting, ColourChangeRepaintsWithoutResizing) {
    auto form = CreateTestForm();
    form->Show();
    TRect bounds = form->LabelFirst->BoundsRect();
    widgets.Window().invalidated.clear();
    form->LabelFirst->Font().SetColor(clWhite);
    EXPECT_EQ(form->LabelFirst->BoundsRect(), bounds);
    EXPECT_EQ(widgets.Window().invalidated, std::vector<TRect>{bounds});
}

}  // namespace
