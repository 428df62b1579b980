/*
 * Checks how the batch-mode user interface replaces a person. A message box is answered from its
 * buttons and default button alone, its text goes to the log and to stderr, and calls posted from
 * another thread run while the GUI thread waits.
 */
#include <gtest/gtest.h>

#include "AppCoreTestSupport.h"
#include "app/core/BatchSystemUi.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

TEST(BatchBoxes, AnswerTheirDefaultButtonOrElseTheFirst)
{
    struct Case {
        BoxButtons buttons;
        int32_t defaultButton;
        int32_t answer;
    };
    // A default that is not among the box's buttons is ignored: YesNo with IDOK gives IDYES, the
    // first button.
    const Case cases[] = {
        {BoxButtons::Ok, IDCANCEL, IDOK},          {BoxButtons::OkCancel, IDCANCEL, IDCANCEL},
        {BoxButtons::YesNo, IDNO, IDNO},           {BoxButtons::YesNo, IDOK, IDYES},
        {BoxButtons::YesNoCancel, 0, IDYES},       {BoxButtons::RetryCancel, IDCANCEL, IDCANCEL},
        {BoxButtons::AbortRetryIgnore, IDIGNORE, IDIGNORE},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultBoxAnswer(c.buttons, c.defaultButton), c.answer);
}

struct BatchUi : apptest::CleanState {};

TEST_F(BatchUi, ABoxLeavesItsTextInTheLogAndOnStderr)
{
    apptest::TempDir dir;
    quillon::SetProgramFileOverride(dir.Path() / "Ovalis");
    quillon::SetLogSwitches({true, false, false});
    CBatchSystemUi ui;
    EXPECT_TRUE(ui.IsBatchMode());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui.MessageBox("Cannot allocate device.", {}, BoxButtons::YesNo, BoxIcon::Warning, IDNO, 1126), IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quillon: Cannot allocate device.\n");
    EXPECT_NE(dir.Read("Ovalis.LOG").find("Quillon: Cannot allocate device.\n"), std::string::npos);
}

TEST_F(BatchUi, CallsPostedFromAnotherThreadRunDuringAPumpedWait)
{
    CBatchSystemUi ui;
    quillon::Event done(quillon::Event::ManualReset);
    std::thread worker([&] { ui.PostToGui([&] { done.Set(); }); });
    // Only the posted call sets the event, so finding it set afterwards shows that the call ran.
    // The lambdas refer to locals, so the worker is joined before these go.
    ui.PumpedWait(done, 200);
    worker.join();
    EXPECT_TRUE(done.IsSet());
    EXPECT_TRUE(ui.IsGuiThread());
}
