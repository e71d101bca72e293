/*
 * Checks how the test window routes pointer motion, presses, releases, wheel turns and loss of the
 * pointer grab, using the label bounds taken from the test layout. The fixture binds each label's
 * OnMouseMove so that label motion is noted beside the window's own handler calls. Each case then
 * compares the joined list of calls in form->calls against the expected text. The last two tests
 * compare the cursor shown on the fake native window with the form's stored Cursor property.
 */
#include "ToolkitTest.h"

namespace {

// The test window before it is shown: LabelFirst covers x 10..109, y 10..39,
// LabelSecond x 60..159, y 20..49 (created later, so on top); the client
// area is the first monitor's 1920 x 1080.
class PointerRouting : public ToolkitTest {
  protected:
    // The layout binds no OnMouseMove on the labels, so the fixture adds one that notes the
    // label's name and the label-local coordinates. This runs in the constructor body, after form
    // has been made.
    PointerRouting() {
        for (TLabel* label : {form->LabelFirst, form->LabelSecond})
            label->OnMouseMove = [this, label](TObject*, TShiftState, std::int32_t x,
                                               std::int32_t y) {
                form->calls.push_back("LabelMove " + label->Name() + " " + std::to_string(x) + "," +
                                      std::to_string(y));
            };
    }

    // The list is cleared first, so calls made while creating the form (FormCreate) are left out.
    // The result is joined with "; ", and an empty string means that no handler ran.
    std::string CallsFor(const std::function<void()>& events) {
        form->calls.clear();
        events();
        std::string joined;
        for (const std::string& call : form->calls) joined += (joined.empty() ? "" : "; ") + call;
        return joined;
    }
    void Press(MouseButton button, TPoint at) { form->PointerPressed(button, at, 0); }
    void Release(MouseButton button, TPoint at) { form->PointerReleased(button, at, 0); }
    void Click(TPoint press, TPoint release, MouseButton button = MouseButton::Left) {
        Press(button, press);
        Release(button, release);
    }

    // Members are set up after the ToolkitTest base, so the globals are reset and the layout is
    // registered before this form loads it.
    std::unique_ptr<TTestForm> form = CreateTestForm();
};

// LabelFirst spans x 10 to 109 because Left is 10 and Width is 100; x 110 lies outside it. Take
// (109,39): it lies in both labels, so it goes to the later LabelSecond, whose origin is (60,20),
// giving the local point 49,19. The window's handler receives the window coordinates unchanged.
TEST_F(PointerRouting, MotionGoesToTheTopmostLabelUnderThePointerElseTheWindow) {
    const struct {
        TPoint at;
        const char* calls;
    } rows[] = {
        {{5, 5}, "FormMouseMove TestForm 5,5"},
        {{10, 10}, "LabelMove LabelFirst 0,0"},      // left and top edges belong to the label
        {{109, 39}, "LabelMove LabelSecond 49,19"},  // the overlap goes to the later label
        {{30, 39}, "LabelMove LabelFirst 20,29"},
        {{110, 15}, "FormMouseMove TestForm 110,15"},  // right edge excluded
        {{159, 49}, "LabelMove LabelSecond 99,29"},
        {{160, 49}, "FormMouseMove TestForm 160,49"},
        {{1919, 1079}, "FormMouseMove TestForm 1919,1079"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.calls);
        EXPECT_EQ(CallsFor([&] { form->PointerMoved(row.at, 0); }), row.calls);
    }
}

// A click needs a left press and a left release. When the press was on a label, the release must
// still fall inside that label, even where another label lies on top, as at (100,30). When the
// press was on the bare window, a release anywhere in the client area clicks the window. Releases
// off the client area, and all other buttons, give no click. The Sender's name shows which control
// was clicked.
TEST_F(PointerRouting, ClickIsALeftPressAndReleaseOnTheSameControl) {
    const struct {
        TPoint press;
        TPoint release;
        MouseButton button;
        const char* calls;
    } rows[] = {
        {{500, 500}, {501, 502}, MouseButton::Left, "FormClick TestForm"},
        {{15, 15}, {16, 16}, MouseButton::Left, "FormClick LabelFirst"},
        {{150, 45}, {150, 45}, MouseButton::Left, "FormClick LabelSecond"},
        // The release is inside the pressed label, though LabelSecond lies on top there.
        {{15, 15}, {100, 30}, MouseButton::Left, "FormClick LabelFirst"},
        // Released outside the pressed label: no click, not even of the window.
        {{15, 15}, {500, 500}, MouseButton::Left, ""},
        {{15, 15}, {150, 45}, MouseButton::Left, ""},
        // A press on the bare window and a release over a label click the window.
        {{500, 500}, {15, 15}, MouseButton::Left, "FormClick TestForm"},
        // Off the client area.
        {{500, 500}, {1920, 500}, MouseButton::Left, ""},
        {{500, 500}, {-1, 500}, MouseButton::Left, ""},
        {{15, 15}, {16, 16}, MouseButton::Middle, ""},
        {{500, 500}, {500, 500}, MouseButton::Right, ""},
        {{500, 500}, {500, 500}, MouseButton::Other, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.press.X << "," << row.press.Y << " -> "
                                        << row.release.X << "," << row.release.Y);
        EXPECT_EQ(CallsFor([&] { Click(row.press, row.release, row.button); }), row.calls);
    }
}

// While LabelFirst holds the capture, motion at (500,500) still goes to it as 490,490, which is
// 500 minus its origin 10. The label's default pointer stays displayed even over the bare window,
// whose own cursor is crNone.
TEST_F(PointerRouting, CaptureSendsMotionAndReleaseToThePressedControl) {
    EXPECT_EQ(CallsFor([&] {
                  Press(MouseButton::Left, {15, 15});
                  form->PointerMoved({500, 500}, 0);
                  form->PointerMoved({70, 25}, 0);
              }),
              "LabelMove LabelFirst 490,490; LabelMove LabelFirst 60,15");
    EXPECT_EQ(form->DisplayedCursor(), crDefault)
        << "the label's pointer while it holds the capture";
    // After the release, motion at the same spot goes to the window again, which shows the capture
    // is over.
    EXPECT_EQ(CallsFor([&] {
                  Release(MouseButton::Left, {500, 500});
                  form->PointerMoved({500, 500}, 0);
              }),
              "FormMouseMove TestForm 500,500")
        << "the release outside is no click and ends the capture";
}

// The right press takes no capture, so the motion goes to the window. The middle click neither
// clicks nor drops the left press made on the bare window. That left press then released over
// LabelFirst clicks the window.
TEST_F(PointerRouting, OtherButtonsNeitherCaptureNorEndTheCapture) {
    EXPECT_EQ(CallsFor([&] {
                  Press(MouseButton::Right, {15, 15});
                  form->PointerMoved({500, 500}, 0);
                  Press(MouseButton::Left, {500, 500});
                  Click({15, 15}, {15, 15}, MouseButton::Middle);
                  Release(MouseButton::Left, {15, 15});
              }),
              "FormMouseMove TestForm 500,500; FormClick TestForm");
}

// The release of a held button may never come once the window has lost
// the pointer; the press then neither holds the capture nor makes a click.
TEST_F(PointerRouting, LosingThePointerGrabEndsTheCaptureAndTheClick) {
    // Each row presses, loses the grab, and then acts. In the first row, motion over LabelFirst
    // reaches the label itself (5,5) rather than the window that was pressed. In the second and
    // third rows, a release on the pressed spot clicks nothing.
    const struct {
        TPoint press;
        std::function<void()> after;
        const char* calls;
    } rows[] = {
        {{500, 500},
         [&] {
             form->PointerMoved({15, 15}, 0);
         },
         "LabelMove LabelFirst 5,5"},
        {{500, 500},
         [&] {
             Release(MouseButton::Left, {500, 500});
         },
         ""},
        {{15, 15},
         [&] {
             Release(MouseButton::Left, {15, 15});
         },
         ""},
        // A new press chooses its control afresh.
        {{500, 500},
         [&] {
             Click({15, 15}, {500, 500});
         },
         ""},
        {{15, 15},
         [&] {
             Click({500, 500}, {15, 15});
         },
         "FormClick TestForm"},
        {{500, 500},
         [&] {
             Click({15, 15}, {16, 16});
         },
         "FormClick LabelFirst"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.calls);
        EXPECT_EQ(CallsFor([&] {
                      Press(MouseButton::Left, row.press);
                      form->PointerGrabLost();
                      row.after();
                  }),
                  row.calls);
    }
    // The grab can be lost when no button is held; a full click afterwards still reaches the
    // window.
    EXPECT_EQ(CallsFor([&] {
                  form->PointerGrabLost();
                  Click({500, 500}, {500, 500});
              }),
              "FormClick TestForm")
        << "losing the grab with no button held changes nothing";
}

// Only up and down notches reach the window, as +120 and -120, with Handled starting false
// (printed as 0). Horizontal notches, and any notch over a label, give no call.
TEST_F(PointerRouting, WheelNotchesReachTheWindowOnlyOverTheBareWindow) {
    const struct {
        ScrollDirection direction;
        TPoint at;
        const char* calls;
    } rows[] = {
        {ScrollDirection::Up, {500, 400}, "FormMouseWheel TestForm 120 at 500,400 handled=0"},
        {ScrollDirection::Down, {500, 400}, "FormMouseWheel TestForm -120 at 500,400 handled=0"},
        {ScrollDirection::Left, {500, 400}, ""},
        {ScrollDirection::Right, {500, 400}, ""},
        {ScrollDirection::Up, {15, 15}, ""},
        {ScrollDirection::Down, {150, 45}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.calls);
        EXPECT_EQ(CallsFor([&] { form->WheelTurned(row.direction, row.at, 0); }), row.calls);
    }
}

// window.cursor is the image shown on the native window, and form->Cursor() is the stored
// property. Over a label the shown image becomes crDefault while the stored value stays crNone.
// Moving within the same label sets nothing again, and moving back over the bare window shows
// crNone, which is the second change.
TEST_F(PointerRouting, MotionDisplaysTheReceiversPointerWithoutTouchingTheWindowsCursor) {
    FakeNativeWindow& window = widgets.Window();
    ASSERT_EQ(window.cursor, crNone) << "the stored Cursor, applied with the native window";
    int changes = window.cursorChanges;

    form->PointerMoved({15, 15}, 0);
    EXPECT_EQ(window.cursor, crDefault);
    EXPECT_EQ(form->Cursor(), crNone);
    form->PointerMoved({16, 16}, 0);
    EXPECT_EQ(window.cursorChanges, changes + 1) << "the image already displayed is not set again";

    form->PointerMoved({500, 500}, 0);
    EXPECT_EQ(window.cursor, crNone);
    EXPECT_EQ(window.cursorChanges, changes + 2);
}

// Setting the value already stored makes no native change, and a real change is applied at once.
TEST_F(PointerRouting, WindowCursorAppliesAtOnceAndOnlyWhenItChanges) {
    FakeNativeWindow& window = widgets.Window();
    int changes = window.cursorChanges;
    form->SetCursor(crNone);
    EXPECT_EQ(window.cursorChanges, changes);

    form->SetCursor(crDefault);
    EXPECT_EQ(window.cursor, crDefault);
    EXPECT_EQ(window.cursorChanges, changes + 1);

    // Over a label the default pointer is already displayed: storing the
    // window's crDefault again changes nothing on the screen.
    form->SetCursor(crNone);
    // The pointer is placed over LabelFirst, so the label's crDefault is what is shown before the
    // window's cursor is changed.
    form->PointerMoved({15, 15}, 0);
    changes = window.cursorChanges;
    form->SetCursor(crDefault);
    EXPECT_EQ(form->Cursor(), crDefault);
    EXPECT_EQ(window.cursorChanges, changes);

    // Hiding applies over the labels too.
    form->SetCursor(crNone);
    EXPECT_EQ(window.cursor, crNone);
}

}  // namespace
