// A main window shown on a fresh program settings file, its questions
// answered by a fake prompter: the fixture of tests that work the window's
// commands and the windows it brings.
#pragma once

#include "FakePrompter.h"
#include "common/AppPaths.h"
#include "ui/MainFrm.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ShownMainWindow : public ::testing::Test
{
protected:
    FakePrompter prompts;
    std::unique_ptr<TMainForm> form;

    void SetUp() override
    {
        QFile::remove(ProgramIniPath());
        form = std::make_unique<TMainForm>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override { form.reset(); }
};
