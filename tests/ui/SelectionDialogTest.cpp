/*
 * Tests the dialog that lists PST file paths under a caption and a label. The mode given to the
 * constructor picks both texts from the form strings, and the paths fill a one-column list in the
 * order given. Show opens the dialog as a modal window, and the dialog is deleted once it is
 * closed, whichever of three ways is used.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "ui/FormStrings.h"
#include "ui/SelectionDialog.h"

namespace pelmora::test {
namespace {

// The last two modes share the product-name caption, so only the label tells them apart.
TEST(SelectionDialog, EachModeShowsItsCaptionLabelAndFiles) {
    struct Case {
        int Mode;
        int CaptionId;
        int LabelId;
    };
    const Case cases[] = {
        {CPSTSelectionDlg::FilesExist, IdFileExistsCaption, IdFilesExist},
        {CPSTSelectionDlg::Undersized, IdSplitSizeCaption, IdUndersizedFiles},
        {CPSTSelectionDlg::ReversedDates, IdProductName, IdReversedDateFiles},
        {CPSTSelectionDlg::SplitFailed, IdProductName, IdFailedFiles},
    };
    // One path has a space and one a subfolder, so the check on row 1 shows that paths are listed
    // as given and in order.
    const std::vector<std::string> files = {"/data/a b.pst", "/data/sub/c.pst"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        CPSTSelectionDlg dialog(c.Mode, files);
        EXPECT_EQ(dialog.windowTitle(), FormText(c.CaptionId));
        EXPECT_EQ(dialog.Label()->text(), FormText(c.LabelId));
        ASSERT_EQ(dialog.FileList()->topLevelItemCount(), 2);
        EXPECT_EQ(dialog.FileList()->headerItem()->text(0), FormText(IdFilePath));
        EXPECT_EQ(dialog.FileList()->topLevelItem(1)->text(0), "/data/sub/c.pst");
    }
    // With no files the dialog still shows its mode's label, over an empty list.
    CPSTSelectionDlg empty(CPSTSelectionDlg::FilesExist, {});
    EXPECT_EQ(empty.Label()->text(), FormText(IdFilesExist));
    EXPECT_EQ(empty.FileList()->topLevelItemCount(), 0);
}

TEST(SelectionDialog, OkEscapeAndCloseBoxAllCloseIt) {
    const std::vector<std::string> files = {"/x.pst"};
    // Way 0 clicks OK, way 1 presses Escape and way 2 closes the window as its close box would.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // The QPointer turns null when the dialog is destroyed, so the wait below can see the
        // deletion without touching a freed object.
        QPointer<CPSTSelectionDlg> dialog =
            CPSTSelectionDlg::Show(CPSTSelectionDlg::SplitFailed, files, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(dialog->isModal());
        if (way == 0) {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        } else if (way == 1) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            dialog->close();
        }
        // Deleted once closed, whichever way.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 2000));
    }
}

}  // namespace
}  // namespace pelmora::test
