// By Mail ID and Select && Split on a real file: the form starts the scan, the engine scans on
// a worker and builds the tree through the form's port, and the form shows what it found.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

#include "FormTestSupport.h"
#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"
#include "support/Fixtures.h"
#include "ui/FormStrings.h"
#include "ui/FormUiPort.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora::test {
namespace {

// Runs fn on the form's thread and waits for its result (the worker's side of a send).
template <typename Fn>
auto OnFormThread(QObject* form, Fn fn) {
    decltype(fn()) result{};
    QMetaObject::invokeMethod(form, [&] { result = fn(); }, Qt::BlockingQueuedConnection);
    return result;
}

// The frame's side of the port during a scan-only run: the tree messages reach the form on
// its thread; questions are answered Yes.
class ScanFramePort : public UiPort {
public:
    CHomeForm* Form = nullptr;
    std::atomic<bool> TreeReady{false};

    std::intptr_t SendFrameMessage(FrameMessage message, std::intptr_t lParam) override {
        switch (message) {
            case UM_TREE_RESET:
                return OnFormThread(Form, [this] { return Form->ResetFolderTree(); });
            case UM_TREE_SELECT:
                return OnFormThread(Form, [this, lParam] {
                    Form->SelectTreeItem(lParam);
                    return TreeItemHandle{0};
                });
            case UM_TREE_READY:
                TreeReady = true;
                return 0;
            default:
                return 0;
        }
    }
    int AskUser(const std::string& caption, const std::string& text, MessageBoxKind, bool) override {
        std::lock_guard lock(mutex_);
        Asked.push_back(caption + ": " + text);
        return 1;
    }
    void SetControlText(FormControl, const std::string&) override {}
    void ShowControl(FormControl, bool) override {}
    void SetProgressRange(FormControl, int, int) override {}
    void SetProgressPosition(FormControl, int) override {}
    void SetProgressStep(FormControl, int) override {}
    void StepProgress(FormControl) override {}
    TreeItemHandle InsertTreeItem(TreeItemHandle, const std::string&, int) override { return 0; }
    void SetTreeItemFolder(TreeItemHandle, uint64_t, int) override {}

    std::vector<std::string> Asked;

private:
    std::mutex mutex_;
};

// Starts the scan-only run on a worker, as the frame's two stages would.
class ScanHost : public FakeHost {
public:
    ScanHost(CMainFrame& frame, std::atomic<bool>& done) : FakeHost(frame), frame_(frame), done_(done) {}
    ~ScanHost() override {
        if (worker_.joinable()) worker_.join();
    }
    void StartRun() override {
        FakeHost::StartRun();
        worker_ = std::thread([this] {
            if (ScanPstIndex(frame_, frame_.ScanPstPath)) {
                PstSplitEngine engine;
                engine.ScanPstFile(frame_);
            }
            done_ = true;
        });
    }
    void Join() { worker_.join(); }

private:
    CMainFrame& frame_;
    std::atomic<bool>& done_;
    std::thread worker_;
};

TEST(HomeFormScan, ListAndTreeShowWhatTheScanFound) {
    ScratchDir scratch("homeform-scan");
    ScanFramePort frameSide;
    FormUiPort port(frameSide);
    CMainFrame frame(port);
    frame.IndexTempFolder = scratch.Path.string();
    std::atomic<bool> done{false};
    ScanHost host(frame, done);
    CHomeForm form(frame, host);
    port.AttachForm(form);
    frameSide.Form = &form;
    form.resize(1280, 720);
    form.show();

    const QString source = QString::fromStdString(Fixture("processpst-four_nesting_levels.pst").string());
    host.Files = {source};
    form.AddPstFiles();
    form.OptionRadio(SplitChoice::ByMailId)->click();
    ASSERT_EQ(host.Runs, std::vector<std::string>{"run"});
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    host.Join();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frameSide.TreeReady);
    const std::vector<std::string> scanQuestion{Message(IdSplitPstCaption, IdScanQuestion)};
    EXPECT_EQ(frameSide.Asked, scanQuestion);  // and nothing from the scan

    // The frame's end of the scan, then of the run.
    form.FillMailIdList();
    form.ExpandFolderTree();
    frame.FolderTreeReady = 1;
    frame.LastScannedPath = frame.SourcePstPath;
    frame.ScanMode = 0;
    frame.Busy = 0;
    form.EnableControlsAfterRun();

    // The list holds exactly the addresses the scan collected, in order.
    ASSERT_EQ(static_cast<std::size_t>(form.MailIdList()->count()), frame.ScannedMailIds.size());
    ASSERT_GE(frame.ScannedMailIds.size(), 2u);
    int row = 0;
    for (const auto& entry : frame.ScannedMailIds) {
        EXPECT_EQ(form.MailIdList()->item(row++)->text().toStdString(), entry.first);
    }
    // The tree holds one item per folder the scan found, all ticked, under "Root Item".
    CTreeViewCtrl* tree = form.FolderTree();
    ASSERT_NE(tree->RootItem, nullptr);
    EXPECT_EQ(tree->RootItem->text(0), "Root Item");
    ASSERT_GE(frame.TreeItemMap.size(), 5u);
    QTreeWidgetItem* leaf = nullptr;
    uint64_t leafId = 0;
    for (const auto& [id, record] : frame.TreeItemMap) {
        QTreeWidgetItem* item = form.TreeItemOf(record.Item);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(CTreeViewCtrl::GetCheckState(item), TreeChecked);
        if (item->childCount() == 0 && item->parent() != tree->RootItem) {
            leaf = item;
            leafId = id;
        }
    }
    ASSERT_NE(leaf, nullptr);

    // Select && Split on the same file asks nothing; one folder unticked reaches the walk's
    // records, its ancestors partly ticked.
    form.OptionRadio(SplitChoice::SelectAndSplit)->click();
    EXPECT_EQ(host.Runs.size(), 1u);
    tree->scrollToItem(leaf);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->CheckBoxRect(leaf).center());
    host.Folder = QString::fromStdString(scratch.Path.string());
    form.OnBrowseDestination();
    form.OnSplit();
    EXPECT_EQ(frameSide.Asked, scanQuestion);
    EXPECT_EQ(host.Runs.back(), "split stage");
    for (const auto& [id, record] : frame.TreeItemMap) {
        const QTreeWidgetItem* item = form.TreeItemOf(record.Item);
        bool above = false;
        for (const QTreeWidgetItem* up = leaf->parent(); up != nullptr; up = up->parent()) above |= up == item;
        const int expected = id == leafId ? TreeUnchecked : above ? TreePartlyChecked : TreeChecked;
        EXPECT_EQ(record.CheckState, expected) << id;
    }
    EXPECT_EQ(CTreeViewCtrl::GetCheckState(tree->RootItem), TreePartlyChecked);
}

}  // namespace
}  // namespace pelmora::test
