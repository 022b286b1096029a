/*
 * Checks a frame built over a headless UI port: it starts idle, with its fixed job setting and no
 * scan index, and each message dialog stores its answer in the frame's run state.
 */
#include <gtest/gtest.h>

#include "scan/ScanIndexDb.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

TEST(MainFrame, StartsIdleWithItsConstants) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    EXPECT_FALSE(frame.Run.Busy);
    EXPECT_FALSE(frame.Run.RunEnded);
    EXPECT_FALSE(frame.Run.StopRequested);
    EXPECT_EQ(frame.Job.IncludeDeletedItems, 1);
    EXPECT_EQ(ScanIndexOf(frame).Handle, nullptr);
}

TEST(MainFrame, MessageDialogLeavesTheAnswerInTheFrame) {
    HeadlessUiPort ui(/*answer=*/2);
    CMainFrame frame(ui);
    EXPECT_EQ(ShowMessageDialog(frame, "Stop Process", "Stop?", MessageBoxKind::Question, false),
              2);
    EXPECT_EQ(frame.Run.MessageBoxResult, 2);
    // An information dialog leaves 1 in the frame, not the port's scripted answer of 2.
    ShowMessageDialog(frame, "Split Complete", "Splitting completed.", MessageBoxKind::Information,
                      true);
    EXPECT_EQ(frame.Run.MessageBoxResult, 1);
    ASSERT_EQ(ui.Events().size(), 2u);
    // The port logs each question with its answer, buttons, title and text.
    EXPECT_EQ(ui.Events()[0], "ask 2 yesno Stop Process: Stop?");
}

}  // namespace
}  // namespace pelmora
