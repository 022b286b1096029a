// The home form in the program's window over the real engine: By Mail ID scans a sample file
// on the window's worker, the form shows the addresses and folders the scan found, and a
// Select && Split with one folder unticked hands the walk that choice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/MainWindow.h"
#include "app/RealStages.h"
#include "app/RunFolders.h"
#include "support/Fixtures.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora::test {
namespace {

struct WindowRig {
    WindowRig() {
        const SettingsFiles files{dir.filePath("system.ini"), dir.filePath("user.ini")};
        auto folders = RunFolders::Create(dir.filePath("cache").toStdString());
        window = std::make_unique<MainWindow>(
            MainWindowOptions{files, *folders, &RunEngineStage, PELMORA_STORE_LIBRARY_DIR});
        window->SetAskHandler(
            [this](const QString& caption, const QString& text, MessageBoxKind, bool okOnly) {
                Asked.push_back((caption + ": " + text).toStdString());
                return okOnly ? -1 : 1;
            });
        QObject::connect(&window->Runs(), &RunController::RunFinished, [this] { ++RunsFinished; });
        form = new CHomeForm(window->Frame());
        window->SetForm(form);
        window->resize(1280, 800);
        window->show();
    }
    // Lets the window's worker run until its run has ended.
    bool WaitForRuns(int count) {
        QElapsedTimer timer;
        timer.start();
        while (RunsFinished < count && timer.elapsed() < 60000) QTest::qWait(10);
        return RunsFinished >= count;
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    CHomeForm* form = nullptr;
    std::vector<std::string> Asked;
    int RunsFinished = 0;
};

std::string Asked(int captionId, int textId) {
    return (FormText(captionId) + ": " + FormText(textId)).toStdString();
}

TEST(HomeFormInWindow, ScanShowsWhatTheFileHoldsAndTheTicksReachTheWalk) {
    WindowRig rig;
    CMainFrame& frame = rig.window->Frame();
    rig.form->OnDropFiles(
        {QString::fromStdString(Fixture("processpst-four_nesting_levels.pst").string())});
    ASSERT_EQ(rig.form->FileRowCount(), 1);

    rig.form->OptionRadio(SplitChoice::ByMailId)->click();
    EXPECT_EQ(rig.Asked, std::vector<std::string>{Asked(IdSplitPstCaption, IdScanQuestion)});
    EXPECT_EQ(frame.Busy.load(), 1);  // set by the window before its worker started
    ASSERT_TRUE(rig.WaitForRuns(1));
    EXPECT_EQ(frame.Busy.load(), 0);
    EXPECT_EQ(rig.Asked.size(), 1u);
    EXPECT_EQ(frame.MailIdListReady, 1);

    // The addresses and folders exactly as the scan reported them.
    ASSERT_GE(frame.ScannedMailIds.size(), 2u);
    ASSERT_EQ(static_cast<std::size_t>(rig.form->MailIdList()->count()),
              frame.ScannedMailIds.size());
    int row = 0;
    for (const auto& entry : frame.ScannedMailIds) {
        EXPECT_EQ(rig.form->MailIdList()->item(row++)->text().toStdString(), entry.first);
    }
    CTreeViewCtrl* tree = rig.form->FolderTree();
    ASSERT_NE(tree->RootItem, nullptr);
    EXPECT_EQ(tree->RootItem->text(0), "Root Item");
    ASSERT_GE(frame.TreeItemMap.size(), 5u);
    QTreeWidgetItem* leaf = nullptr;
    uint64_t leafId = 0;
    for (const auto& [id, record] : frame.TreeItemMap) {
        QTreeWidgetItem* item = rig.form->TreeItemOf(record.Item);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(CTreeViewCtrl::GetCheckState(item), TreeChecked);
        if (item->childCount() == 0 && item->parent() != tree->RootItem) {
            leaf = item;
            leafId = id;
        }
    }
    ASSERT_NE(leaf, nullptr);

    // Select && Split on the same file needs no new scan; one folder unticked.
    rig.form->OptionRadio(SplitChoice::SelectAndSplit)->click();
    EXPECT_EQ(rig.Asked.size(), 1u);
    tree->scrollToItem(leaf);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->CheckBoxRect(leaf).center());
    EXPECT_EQ(CTreeViewCtrl::GetCheckState(tree->RootItem), TreePartlyChecked);
    rig.form->DestinationEdit()->setText(rig.dir.filePath("out"));
    QDir().mkpath(rig.dir.filePath("out"));
    rig.form->OnSplit();
    EXPECT_EQ(frame.UseFolderSelection, 1);
    for (const auto& [id, record] : frame.TreeItemMap) {
        const QTreeWidgetItem* item = rig.form->TreeItemOf(record.Item);
        bool above = false;
        for (const QTreeWidgetItem* up = leaf->parent(); up != nullptr; up = up->parent())
            above |= up == item;
        EXPECT_EQ(record.CheckState, id == leafId ? TreeUnchecked
                                     : above      ? TreePartlyChecked
                                                  : TreeChecked)
            << id;
    }
    // The split stage runs on the window's worker and the form comes back to idle.
    ASSERT_TRUE(rig.WaitForRuns(2));
    EXPECT_EQ(frame.Busy.load(), 0);
    EXPECT_TRUE(rig.form->SplitButton()->isVisibleTo(rig.form));
    EXPECT_FALSE(rig.form->StopButton()->isVisibleTo(rig.form));
}

}  // namespace
}  // namespace pelmora::test
