// The home form in the program's window over the real engine: By Mail ID scans a sample file
// on the window's worker, the form shows the addresses and folders the scan found; a Select &&
// Split with one folder unticked leaves that folder's items out of the output (a folder's own
// mails go with a click on it, never with one on its subfolder), and a By Mail ID split with one
// address ticked keeps only its mails, as pffexport reads the outputs.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <fstream>

#include "FormTestSupport.h"
#include "WindowRig.h"
#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/ShellCommands.h"
#include "pststore/ReaderOutputs.h"
#include "state/NamedStrings.h"
#include "support/Fixtures.h"
#include "support/PinnedLocale.h"
#include "ui/FormStrings.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora::test {
namespace {

// Chooses the option for the file dropped; the scan it asks for runs on the window's worker.
void ChooseAndScan(WindowRig& rig, SplitChoice choice) {
    CMainFrame& frame = rig.Frame();
    ClickRadio(rig.form->OptionRadio(choice));
    EXPECT_EQ(rig.Asked, std::vector<std::string>{Asked(IdSplitPstCaption, IdScanQuestion)});
    EXPECT_EQ(frame.Run.Busy.load(), 1);  // set by the window before its worker started
    ASSERT_TRUE(rig.WaitForRuns(1));
    EXPECT_EQ(frame.Run.Busy.load(), 0);
    EXPECT_EQ(rig.Asked.size(), 1u);
    EXPECT_TRUE(frame.Scan.MailIdListReady);
    // Every folder the scan found has its row in the tree, ticked.
    CTreeViewCtrl* tree = rig.form->FolderTree();
    ASSERT_NE(tree->RootItem, nullptr);
    EXPECT_EQ(tree->RootItem->text(0), FormText(IdRootItem));
    ASSERT_GE(frame.Scan.TreeItemMap.size(), 5u);
    for (const auto& [id, record] : frame.Scan.TreeItemMap) {
        QTreeWidgetItem* item = rig.form->TreeItemOf(record.Item);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(CTreeViewCtrl::GetCheckState(item), TreeChecked);
    }
}

// Drops the file and chooses the option.
void ScanThroughTheForm(WindowRig& rig, const std::filesystem::path& source, SplitChoice choice) {
    rig.form->OnDropFiles({QString::fromStdString(source.string())});
    ASSERT_EQ(rig.form->FileRowCount(), 1);
    ChooseAndScan(rig, choice);
}

TEST(HomeFormInWindow, MailIdScanListsTheAddressesTheScanFound) {
    WindowRig rig;
    ScanThroughTheForm(rig, Fixture("processpst-four_nesting_levels.pst"), SplitChoice::ByMailId);
    if (HasFatalFailure()) return;
    CMainFrame& frame = rig.Frame();
    ASSERT_GE(frame.Scan.ScannedMailIds.size(), 2u);
    ASSERT_EQ(static_cast<std::size_t>(rig.form->MailIdList()->count()),
              frame.Scan.ScannedMailIds.size());
    int row = 0;
    for (const auto& entry : frame.Scan.ScannedMailIds) {
        EXPECT_EQ(rig.form->MailIdList()->item(row++)->text().toStdString(), entry.first);
    }
    EXPECT_TRUE(rig.form->MailIdList()->isVisibleTo(rig.form));
    EXPECT_FALSE(rig.form->FolderTree()->isVisibleTo(rig.form));
}

// A scan that fails (here its index cannot be made: the scratch folder is a file) ends the
// run, and the log names the file with the reason it was not split.
TEST(HomeFormInWindow, AFileWhoseScanFailsHasItsEntryInTheLog) {
    WindowRig rig;
    const std::filesystem::path notAFolder = rig.Dir() / "scratch-is-a-file";
    std::ofstream(notAFolder) << "x";
    rig.Frame().IndexTempFolder = notAFolder.string();
    const std::filesystem::path source = Fixture("processpst-four_nesting_levels.pst");
    rig.form->OnDropFiles({QString::fromStdString(source.string())});
    ASSERT_EQ(rig.form->FileRowCount(), 1);
    ClickRadio(rig.form->OptionRadio(SplitChoice::ByMailId));
    ASSERT_TRUE(rig.WaitForRuns(1));
    const std::string& log = rig.Frame().Run.LogText;
    const std::size_t entry = log.find(source.filename().string());
    ASSERT_NE(entry, std::string::npos) << log;
    EXPECT_NE(log.find((AppString(sid::SplitIncomplete) + ": " + AppString(sid::ErrorReadingFile))
                           .toStdString(),
                       entry),
              std::string::npos)
        << log;
    EXPECT_FALSE(rig.Frame().Scan.MailIdListReady);
}

// A Japanese ANSI file's folder names are 8-bit texts that name no code page: the tree shows
// them in the system code page, the one the session's locale names unless the user's settings
// name another.
TEST(HomeFormInWindow, SelectAndSplitShowsFolderNamesInTheSystemCodePage) {
    const QString searchRoot = QString::fromUtf8("\u691c\u7d22\u30eb\u30fc\u30c8");  // 検索ルート
    const QString topOfFile = QString::fromUtf8(
        "Outlook \u30c7\u30fc\u30bf \u30d5\u30a1\u30a4\u30eb\u306e\u30c8\u30c3\u30d7");
    const struct {
        const char* Lang;
        const char* UserSettings;
        bool Japanese;
    } cases[] = {
        {"ja_JP.UTF-8", "", true},
        {"en_US.UTF-8", "", false},
        {"en_US.UTF-8", "CodePage=932\n", true},
        {"ja_JP.UTF-8", "CodePage=1252\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lang) + " " + c.UserSettings);
        PinnedLocale locale(c.Lang);
        WindowRig rig(c.UserSettings);
        ScanThroughTheForm(rig, Fixture("nonUnicodeCP932.pst"), SplitChoice::SelectAndSplit);
        if (HasFatalFailure()) return;
        CTreeViewCtrl* tree = rig.form->FolderTree();
        EXPECT_TRUE(tree->isVisibleTo(rig.form));
        // The tree shows "Name (count)", an empty folder only its name.
        for (const QString& name : {searchRoot, topOfFile}) {
            int found = 0;
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                found += (*it)->text(0) == name || (*it)->text(0).startsWith(name + " (");
            EXPECT_EQ(found, c.Japanese ? 1 : 0) << name.toStdString();
        }
    }
}

TEST(HomeFormInWindow, AFolderUntickedInTheTreeStaysOutOfTheSplit) {
    WindowRig rig;
    const auto source = MakeThreeFolderPst(rig, "three-folders.pst");
    ScanThroughTheForm(rig, source, SplitChoice::SelectAndSplit);
    if (HasFatalFailure()) return;
    CMainFrame& frame = rig.Frame();
    CTreeViewCtrl* tree = rig.form->FolderTree();
    EXPECT_TRUE(tree->isVisibleTo(rig.form));
    // The folder to leave out: one without sub-folders that holds items pffexport reads
    // (the tree shows "Name (count)").
    const auto sourceView = PffExportView(rig, source, "source-view");
    ASSERT_EQ(sourceView.Status, 0);
    const auto nameOf = [](const QTreeWidgetItem* item) {
        return item->text(0).section(QStringLiteral(" ("), 0, 0).toStdString();
    };
    QTreeWidgetItem* leaf = nullptr;
    uint64_t leafId = 0;
    for (const auto& [id, record] : frame.Scan.TreeItemMap) {
        QTreeWidgetItem* item = rig.form->TreeItemOf(record.Item);
        if (leaf == nullptr && item->childCount() == 0 && item->parent() != tree->RootItem &&
            !Subjects(sourceView.Folders, nameOf(item)).empty()) {
            leaf = item;
            leafId = id;
        }
    }
    ASSERT_NE(leaf, nullptr);

    tree->scrollToItem(leaf);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->CheckBoxRect(leaf).center());
    EXPECT_EQ(CTreeViewCtrl::GetCheckState(tree->RootItem), TreePartlyChecked);
    const auto destination = rig.Dir() / "out";
    QDir().mkpath(QString::fromStdString(destination.string()));
    rig.form->DestinationEdit()->setText(QString::fromStdString(destination.string()));
    rig.form->SplitButton()->click();
    EXPECT_TRUE(frame.Job.UseFolderSelection);
    for (const auto& [id, record] : frame.Scan.TreeItemMap) {
        const QTreeWidgetItem* item = rig.form->TreeItemOf(record.Item);
        bool above = false;
        for (const QTreeWidgetItem* up = leaf->parent(); up != nullptr; up = up->parent())
            above |= up == item;
        // The folders above it keep their own items; only the leaf is left out.
        EXPECT_EQ(frame.Job.FolderTicks.at(id), id == leafId ? TickState::Clear : TickState::Ticked)
            << id;
        EXPECT_EQ(CTreeViewCtrl::GetCheckState(item), id == leafId ? TreeUnchecked
                                                      : above      ? TreePartlyChecked
                                                                   : TreeChecked)
            << id;
    }

    // The split stage runs on the window's worker and the form comes back to idle.
    ASSERT_TRUE(rig.WaitForRuns(2));
    EXPECT_EQ(frame.Run.Busy.load(), 0);
    EXPECT_TRUE(rig.form->SplitButton()->isVisibleTo(rig.form));
    EXPECT_FALSE(rig.form->StopButton()->isVisibleTo(rig.form));
    EXPECT_TRUE(rig.form->OptionRadio(SplitChoice::ByDate)->isEnabled());
    EXPECT_EQ(rig.Asked.back(), SplittingCompleted());

    // Every item of the source but the unticked folder's, as pffexport reads both files.
    const auto outputs = PstFilesUnder(destination);
    ASSERT_EQ(outputs.size(), 1u);
    const auto outputView = PffExportView(rig, outputs[0], "output-view");
    ASSERT_EQ(outputView.Status, 0);
    const std::string leafName = nameOf(leaf);
    const std::vector<std::string> leftOut = Subjects(sourceView.Folders, leafName);
    EXPECT_TRUE(Subjects(outputView.Folders, leafName).empty());
    const std::vector<std::string> all = Subjects(sourceView.Folders);
    std::vector<std::string> expected;
    std::set_difference(all.begin(), all.end(), leftOut.begin(), leftOut.end(),
                        std::back_inserter(expected));
    ASSERT_FALSE(expected.empty());  // the split keeps some mails and leaves some out
    EXPECT_EQ(Subjects(outputView.Folders), expected);
}

// Projects holds mails of its own and one subfolder, Archive. A click on Archive chooses or
// clears Archive alone: Projects' box shows it, but Projects' own mails stay as a click on
// Projects (or above it) left them. Each sequence of clicks on the boxes, then Split, and the
// output as pffexport reads it.
TEST(HomeFormInWindow, ASubfolderIsChosenOrClearedWithoutItsParentsOwnMails) {
    WindowRig rig;
    const auto source = MakeThreeFolderPst(rig, "three-folders.pst");
    ScanThroughTheForm(rig, source, SplitChoice::SelectAndSplit);
    if (HasFatalFailure()) return;
    CTreeViewCtrl* tree = rig.form->FolderTree();
    const auto named = [tree](const QString& name) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(0).section(QStringLiteral(" ("), 0, 0) == name) return *it;
        }
        return nullptr;
    };
    QTreeWidgetItem* projects = named(QStringLiteral("Projects"));
    QTreeWidgetItem* archive = named(QStringLiteral("Archive"));
    ASSERT_NE(projects, nullptr);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(projects->childCount(), 1);
    ASSERT_EQ(archive->parent(), projects);
    // "Top of Personal Folders", above Inbox and Projects.
    QTreeWidgetItem* top = projects->parent();
    ASSERT_NE(top, tree->RootItem);

    const auto clickBox = [tree](QTreeWidgetItem* item) {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->CheckBoxRect(item).center());
    };
    const std::vector<std::string> inbox{"Inbox 2015 to Alice", "Inbox 2019 to Bob",
                                         "Inbox 2023 to Alice"};
    const struct {
        const char* Name;
        std::vector<QTreeWidgetItem*> Clicks;  // after every box ticked
        int Projects;                          // the boxes shown then
        int Archive;
        std::vector<std::string> Written;
    } cases[] = {
        // Unticking the only subfolder keeps its parent's own mails.
        {"untick Archive",
         {archive},
         TreePartlyChecked,
         TreeUnchecked,
         {"Inbox 2015 to Alice", "Inbox 2019 to Bob", "Inbox 2023 to Alice",
          "Projects 2019 to Carol", "Projects 2021 to Bob"}},
        // Everything cleared from the top, then Archive alone.
        {"untick the top, tick Archive",
         {top, archive},
         TreePartlyChecked,
         TreeChecked,
         {"Archive 2016 to Carol"}},
        // Projects cleared stays cleared whatever its subfolder does.
        {"untick Projects, tick Archive, untick Archive",
         {projects, archive, archive},
         TreeUnchecked,
         TreeUnchecked,
         inbox},
    };
    int runs = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        while (CTreeViewCtrl::GetCheckState(tree->RootItem) != TreeChecked)
            clickBox(tree->RootItem);
        for (QTreeWidgetItem* item : c.Clicks) clickBox(item);
        EXPECT_EQ(CTreeViewCtrl::GetCheckState(projects), c.Projects);
        EXPECT_EQ(CTreeViewCtrl::GetCheckState(archive), c.Archive);
        EXPECT_EQ(CTreeViewCtrl::GetCheckState(tree->RootItem), TreePartlyChecked);

        const auto destination = rig.Dir() / ("out" + std::to_string(runs));
        QDir().mkpath(QString::fromStdString(destination.string()));
        rig.form->DestinationEdit()->setText(QString::fromStdString(destination.string()));
        QTest::mouseClick(rig.form->SplitButton(), Qt::LeftButton);
        ASSERT_TRUE(rig.WaitForRuns(++runs));
        EXPECT_EQ(rig.Asked.back(), SplittingCompleted());
        EXPECT_EQ(SubjectsOfTheOutput(rig, destination), c.Written);
    }
}

// The window in the stored language, English again after the test.
class WindowLanguage {
  public:
    explicit WindowLanguage(WindowRig& rig)
        : rig_(rig), commands_(*rig.window, {PELMORA_CATALOG_DIR, {}}) {
        commands_.ApplyStartup();
    }
    ~WindowLanguage() {
        rig_.window->RunCommand(cmd::LanguageFirst);
        qApp->setStyleSheet(QString());
    }

  private:
    WindowRig& rig_;
    ShellCommands commands_;
};

// A whole date typed into a picker after a click into it, then Tab.
void TypeDate(QDateEdit* picker, const QString& typed) {
    QLineEdit* text = picker->findChild<QLineEdit*>();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, text->height() / 2));
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(picker, typed);
    QTest::keyClick(picker, Qt::Key_Tab);
}

// In Japanese: By Date, Between, a start typed after the end; then By Mail ID and Yes. The dates
// are By Date's alone, hidden now: the scan runs, the addresses show, and the split of one
// address writes its mails.
TEST(HomeFormInWindow, ByMailIdTakesNoDatesLeftUnderByDate) {
    WindowRig rig("LanguageType=5\n");
    WindowLanguage japanese(rig);
    ASSERT_EQ(rig.form->SplitButton()->text(), QString::fromUtf8("\u5206\u5272"));  // 分割
    const auto source = MakeThreeFolderPst(rig, "three-folders.pst");
    rig.form->OnDropFiles({QString::fromStdString(source.string())});
    ASSERT_EQ(rig.form->FileRowCount(), 1);
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
    ClickRadio(rig.form->OptionRadio(SplitChoice::ByDate));
    ClickRadio(rig.form->BetweenRadio());
    TypeDate(rig.form->StartDatePicker(), QStringLiteral("2023/02/28"));
    TypeDate(rig.form->EndDatePicker(), QStringLiteral("2012/07/24"));
    ASSERT_EQ(rig.form->StartDatePicker()->date(), QDate(2023, 2, 28));
    ASSERT_EQ(rig.form->EndDatePicker()->date(), QDate(2012, 7, 24));
    ASSERT_TRUE(rig.Asked.empty()) << rig.Asked.front();

    ChooseAndScan(rig, SplitChoice::ByMailId);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(rig.form->StartDatePicker()->isVisibleTo(rig.form));
    QListWidget* list = rig.form->MailIdList();
    const QList<QListWidgetItem*> bob = list->findItems(QStringLiteral("bob"), Qt::MatchExactly);
    ASSERT_EQ(bob.size(), 1);
    list->setCurrentItem(bob.front());
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(bob.front()->checkState(), Qt::Checked);
    const auto destination = rig.Dir() / "out";
    QDir().mkpath(QString::fromStdString(destination.string()));
    rig.form->DestinationEdit()->setText(QString::fromStdString(destination.string()));
    QTest::mouseClick(rig.form->SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(rig.WaitForRuns(2));
    EXPECT_EQ(rig.Asked.back(), SplittingCompleted());
    EXPECT_EQ(rig.Asked.size(), 2u);
    EXPECT_EQ(SubjectsOfTheOutput(rig, destination),
              (std::vector<std::string>{"Inbox 2019 to Bob", "Projects 2021 to Bob"}));
}

// By Mail ID with one address ticked: the split writes the mails sent to it and no other.
TEST(HomeFormInWindow, OnlyTheMailsOfTheTickedAddressAreSplit) {
    WindowRig rig;
    const auto source = MakeThreeFolderPst(rig, "three-folders.pst");
    ScanThroughTheForm(rig, source, SplitChoice::ByMailId);
    if (HasFatalFailure()) return;
    QListWidget* list = rig.form->MailIdList();
    int bob = -1;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == "bob") bob = row;
    }
    ASSERT_GE(bob, 0);
    ASSERT_GE(list->count(), 3);  // alice, bob, carol
    for (int row = 0; row < list->count(); ++row) {
        ASSERT_EQ(list->item(row)->checkState(), Qt::Unchecked);
    }
    EXPECT_FALSE(rig.form->UnselectAllButton()->isEnabled());
    list->item(bob)->setCheckState(Qt::Checked);
    const auto destination = rig.Dir() / "out";
    QDir().mkpath(QString::fromStdString(destination.string()));
    rig.form->DestinationEdit()->setText(QString::fromStdString(destination.string()));
    rig.form->SplitButton()->click();
    ASSERT_TRUE(rig.WaitForRuns(2));
    EXPECT_EQ(rig.Asked.back(), SplittingCompleted());
    EXPECT_EQ(SubjectsOfTheOutput(rig, destination),
              (std::vector<std::string>{"Inbox 2019 to Bob", "Projects 2021 to Bob"}));
    // The address stays ticked after the split, so both buttons can change the ticks.
    EXPECT_EQ(list->item(bob)->checkState(), Qt::Checked);
    EXPECT_TRUE(rig.form->SelectAllButton()->isEnabled());
    ASSERT_TRUE(rig.form->UnselectAllButton()->isEnabled());
    QTest::mouseClick(rig.form->UnselectAllButton(), Qt::LeftButton);
    EXPECT_EQ(list->item(bob)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(rig.form->UnselectAllButton()->isEnabled());
}

}  // namespace
}  // namespace pelmora::test
