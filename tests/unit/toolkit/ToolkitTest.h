// The common ground of the toolkit's tests: a fake widget set installed,
// the test window's layout carried, the process-wide settings at their
// defaults before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakeWidgetSet.h"
#include "TestForm.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"

class ToolkitTest : public testing::Test {
  protected:
    ToolkitTest() { ResetGlobals(); }
    ~ToolkitTest() override { ResetGlobals(); }

    // A test window made from its layout, not yet shown, owned by no
    // application.
    std::unique_ptr<TTestForm> CreateTestForm() {
        auto form = std::make_unique<TTestForm>(nullptr);
        form->Create();
        return form;
    }

    FakeWidgetSet widgets;

  private:
    static void ResetGlobals() {
        Screen.PixelsPerInch = 96;
        RequireDerivedFormResource = false;
        TTestForm::prepare = nullptr;
        UseTestLayout();
    }
};
