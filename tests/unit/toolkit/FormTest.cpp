/*
 * Tests form creation from a stored text layout against the fake platform widgets of ToolkitTest.
 * Components are made, named and filled in stream order, and the enabled timer starts. The client
 * area takes the monitor size, and the OnCreate handler runs before the native window is created
 * hidden. Any layout error stops creation before OnCreate, and the FormBehaviour tests then cover
 * colour, showing, resizing and destruction of a created form.
 */
#include <string>

#include "ToolkitTest.h"
#include "runtime/Exceptions.h"
#include "toolkit/Resources.h"

namespace {

class FormCreation : public ToolkitTest {};

// Inside the create handler the client area is already the 1280x1024 monitor and the layout's
// position and label size are in place. Only TimerTick has started, and no native window exists
// yet.
TEST_F(FormCreation, LayoutThenTimersThenFullScreenSizeThenCreateHandlerThenHiddenWindow) {
    widgets.firstMonitor = {1280, 1024};
    std::vector<std::string> seenInCreate;
    // prepare runs on each new TTestForm before creation, so whenCreated is set by the time
    // OnCreate fires.
    TTestForm::prepare = [&](TTestForm& form) {
        form.whenCreated = [&] {
            seenInCreate = {
                std::to_string(form.ClientWidth()) + "x" + std::to_string(form.ClientHeight()),
                std::to_string(form.Left()) + "," + std::to_string(form.Top()),
                std::to_string(widgets.timers.size()) + " timer(s)",
                std::to_string(widgets.windows.size()) + " window(s)",
                std::to_string(form.LabelFirst->Width()) + "x" +
                    std::to_string(form.LabelFirst->Height()),
            };
        };
    };
    auto form = CreateTestForm();
    EXPECT_EQ(seenInCreate, (std::vector<std::string>{"1280x1024", "10,20", "1 timer(s)",
                                                      "0 window(s)", "100x30"}));
    EXPECT_EQ(form->calls, std::vector<std::string>{"FormCreate"});
    EXPECT_EQ(widgets.log,
              (std::vector<std::string>{"timer started 100", "window created Test window"}));

    // The native window is made after the handler has run, with the title, border, state, cursor
    // and colour taken from the layout.
    FakeNativeWindow& window = widgets.Window();
    EXPECT_EQ(window.style.title, "Test window");
    EXPECT_TRUE(window.style.borderless);
    EXPECT_TRUE(window.style.fullScreen);
    EXPECT_EQ(window.size.Width, 1280);
    EXPECT_EQ(window.size.Height, 1024);
    EXPECT_EQ(window.cursor, crNone);
    EXPECT_EQ(window.background, clDefault);
    EXPECT_FALSE(window.shown);
}

TEST_F(FormCreation, ComponentsAreMadeNamedAndFilledInStreamOrder) {
    auto form = CreateTestForm();
    EXPECT_EQ(form->Name(), "TestForm");
    EXPECT_EQ(form->Caption(), "Test window");
    EXPECT_EQ(form->BorderStyle(), bsNone);
    EXPECT_EQ(form->WindowState(), wsFullScreen);
    EXPECT_EQ(form->Cursor(), crNone);
    EXPECT_EQ(form->Color(), clDefault);

    std::vector<std::string> names;
    for (const auto& component : form->Components()) names.push_back(component->Name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"LabelFirst", "LabelSecond", "TimerTick", "TimerIdle"}));
    // Labels() holds only the label components, in the order the stream made them.
    EXPECT_EQ(form->Labels(), (std::vector<TLabel*>{form->LabelFirst, form->LabelSecond}));

    EXPECT_EQ(form->LabelFirst->Caption(), "first");
    EXPECT_EQ(form->LabelFirst->Font().Height(), 20);
    // Height 20 at the default 96 pixels per inch gives 20 * 72 / 96 = 15, so Size -15.
    EXPECT_EQ(form->LabelFirst->Font().Size(), -15);
    EXPECT_EQ(form->LabelSecond->BoundsRect(), (TRect{60, 20, 160, 50}));
    EXPECT_EQ(form->LabelFirst->Cursor(), crDefault);
    EXPECT_TRUE(form->LabelFirst->OnClick);
    // Only the events the layout names get a handler.
    EXPECT_FALSE(form->LabelFirst->OnMouseMove);

    EXPECT_TRUE(form->TimerTick->Running());
    EXPECT_EQ(form->TimerTick->Interval(), 100u);
    EXPECT_FALSE(form->TimerIdle->Enabled());
    EXPECT_FALSE(form->TimerIdle->Running());
    // A disabled timer neither runs nor reaches the widgets, which is why the log shows a single
    // "timer started 100".
    EXPECT_EQ(form->TimerIdle->Interval(), 8000u);
}

TEST_F(FormCreation, FontsTakeTheScreenResolution) {
    Screen.PixelsPerInch = 72;
    auto form = CreateTestForm();
    EXPECT_EQ(form->LabelFirst->Font().PixelsPerInch(), 72);
    // At 72 pixels per inch Size is exactly minus Height, so the stored Height 20 becomes Size
    // -20.
    EXPECT_EQ(form->LabelFirst->Font().Size(), -20);
    EXPECT_EQ(form->LabelSecond->Font().Size(), -40);
}

TEST_F(FormCreation, MissingLayoutIsAnErrorOnlyWhenRequired) {
    {
        // Without RequireDerivedFormResource, a form with no layout is created empty; once the
        // flag is set, the same form throws EResNotFound.
        TNoLayoutForm form(nullptr);
        form.Create();
        EXPECT_TRUE(form.Components().empty());
    }
    RequireDerivedFormResource = true;
    TNoLayoutForm form(nullptr);
    try {
        form.Create();
        ADD_FAILURE() << "no error";
    } catch (const EResNotFound& error) {
        EXPECT_STREQ(error.what(),
                     "Form resource TNoLayoutForm not found. For resourceless forms CreateNew "
                     "constructor must be used. See the global variable "
                     "RequireDerivedFormResource.");
    }
}

TEST_F(FormCreation, LayoutIsFoundWhateverTheCaseOfItsName) {
    // The string is static so the bytes handed to RegisterResource stay valid after this
    // statement. Its name "tTestForm" differs from the class name only in case.
    static const std::string layout(kTestFormLayout);
    RegisterResource("tTestForm",
                     {reinterpret_cast<const std::uint8_t*>(layout.data()), layout.size()});
    EXPECT_EQ(CreateTestForm()->Name(), "TestForm");
}

// Each row replaces one anchor in the layout text, and each edit must stop creation with an
// EFilerError carrying that message before OnCreate runs.
TEST_F(FormCreation, LayoutErrorsStopTheCreation) {
    const struct {
        std::string replace;
        std::string with;
        std::string error;
    } rows[] = {
        {"OnShow = FormShow", "OnShow = FormShown", "Handler FormShown not found"},
        {"OnShow = FormShow", "OnShow = FormMouseMove",
         "Handler FormMouseMove does not fit the event"},
        {"OnClick = FormClick\n  end\n  object LabelSecond",
         "OnMouseMove = FormMouseMove\n  end\n  object LabelSecond",
         "Unknown property OnMouseMove of LabelFirst"},
        {"Cursor = crNone", "Colour = clRed", "Unknown property Colour of TestForm"},
        {"Cursor = crNone", "Cursor = crHourGlass", "Invalid property value: crHourGlass"},
        {"object TimerIdle: TTimer", "object TimerIdle: TButton", "Class TButton not found"},
        {"object TimerIdle: TTimer", "object TimerIdle: TLabel",
         "Field TTestForm.TimerIdle not found or not a TLabel"},
        {"object TimerIdle: TTimer", "object TimerLost: TTimer",
         "Field TTestForm.TimerLost not found or not a TTimer"},
        {"object TestForm: TTestForm", "object TestForm: TOtherForm",
         "The stored layout of TTestForm describes TOtherForm"},
        {"ParentFont = False\n    OnClick = FormClick\n  end\n  object LabelSecond",
         "ParentFont = True\n    OnClick = FormClick\n  end\n  object LabelSecond",
         "ParentFont True is not supported for labels"},
        {"Interval = 8000", "Interval = -1", "Interval must not be negative"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.with);
        // The static string outlives each loop pass, so the text given to UseTestLayout stays
        // valid while the form reads it.
        static std::string layout;
        layout = kTestFormLayout;
        std::size_t at = layout.find(row.replace);
        // This fails the test at once if the layout text no longer contains the row's anchor,
        // instead of replacing the wrong part.
        ASSERT_NE(at, std::string::npos);
        layout.replace(at, row.replace.size(), row.with);
        UseTestLayout(layout);
        TTestForm form(nullptr);
        try {
            form.Create();
            ADD_FAILURE() << "no error";
        } catch (const EFilerError& error) {
            EXPECT_EQ(error.what(), row.error);
        }
        EXPECT_TRUE(form.calls.empty()) << "OnCreate must not run";
    }
}

TEST_F(FormCreation, NoTimerForTheLayoutStopsTheCreation) {
    widgets.refuseTimers = true;
    // A refused timer makes creation throw EOutOfResources before any native window is made.
    EXPECT_THROW(CreateTestForm(), EOutOfResources);
    EXPECT_TRUE(widgets.windows.empty());
}

class FormBehaviour : public ToolkitTest {
  protected:
    // Each FormBehaviour test starts from a created form that is not yet shown.
    std::unique_ptr<TTestForm> form = CreateTestForm();
};

TEST_F(FormBehaviour, ColourAppliesAtOnceAndOnlyWhenItChanges) {
    FakeNativeWindow& window = widgets.Window();
    // The count is read first because creation itself may already have set a background.
    int changes = window.backgroundChanges;
    form->SetColor(clDefault);
    EXPECT_EQ(window.backgroundChanges, changes);
    form->SetColor(0x404040);
    EXPECT_EQ(window.background, 0x404040);
    form->SetColor(0x404040);
    // Assigning the colour in force leaves the count alone; only the real change to 0x404040 adds
    // one.
    EXPECT_EQ(window.backgroundChanges, changes + 1);
}

TEST_F(FormBehaviour, ShowingHappensOnce) {
    form->Show();
    form->Show();
    // A second Show runs FormShow no more and requests full screen no more.
    EXPECT_EQ(form->calls, (std::vector<std::string>{"FormCreate", "FormShow"}));
    EXPECT_TRUE(widgets.Window().shown);
    EXPECT_TRUE(widgets.Window().fullScreenRequested);
}

TEST_F(FormBehaviour, WindowManagerResizeIsTakenAsItIs) {
    form->ClientResized({800, 600});
    EXPECT_EQ(form->ClientWidth(), 800);
    EXPECT_EQ(form->ClientHeight(), 600);
    // The form records the size the window manager reports, while the native window keeps the
    // 1920-wide full-screen size the fixture gave it.
    EXPECT_EQ(widgets.Window().size.Width, 1920) << "nothing is sent back";
}

TEST_F(FormBehaviour, DestroyHidesRunsTheHandlerThenDestroysWindowAndComponents) {
    form->Show();
    widgets.log.clear();
    form->whenDestroyed = [&] { widgets.log.push_back("FormDestroy"); };
    form->Destroy();
    form->Destroy();
    // The window is hidden before the handler runs, and the window is destroyed and the timer
    // stopped after it. A second Destroy adds nothing to the log.
    EXPECT_EQ(widgets.log, (std::vector<std::string>{"window hidden", "FormDestroy",
                                                     "window destroyed", "timer stopped 100"}));
    EXPECT_TRUE(form->Components().empty());
    EXPECT_TRUE(form->Labels().empty());
}

}  // namespace
