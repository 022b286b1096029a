// Files added to the window's list through its ribbon: the Add PST dialog in the window's
// language and a list whose headings fit, and a Select Batch File given up in its dialog.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "FormTestSupport.h"
#include "WindowRig.h"
#include "app/AppStrings.h"
#include "app/BatchCommands.h"
#include "app/BatchSelectDialog.h"
#include "app/Commands.h"
#include "app/RibbonBar.h"
#include "app/ShellCommands.h"
#include "support/Fixtures.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

// The window with its shell commands (languages, Select Batch File and its own dialogs).
// A batch, when named, is what Select Batch File's dialog answers.
struct ShellRig {
    explicit ShellRig(const fs::path& batch = {})
        : commands(*rig.window, {PELMORA_CATALOG_DIR, HooksFor(batch)}) {}
    static BatchCommands::Hooks HooksFor(const fs::path& batch) {
        BatchCommands::Hooks hooks;
        if (!batch.empty()) {
            hooks.SelectBatch = [batch](QString& path) {
                path = QString::fromStdString(batch.string());
                return 2;
            };
        }
        return hooks;
    }
    ~ShellRig() { rig.window->RunCommand(cmd::LanguageFirst); }
    void ClickRibbon(int command) {
        QTest::mouseClick(rig.window->Ribbon()->Button(command), Qt::LeftButton);
    }
    WindowRig rig;
    ShellCommands commands;
};

// Add PST offers PST files under the name the window's language gives them. After a batch
// whose list shares the pane with its grid (its headings wrapped), Home and one file dropped:
// the list has the window's width and shows every heading on one line.
TEST(WindowAddFiles, AddPstSpeaksTheWindowsLanguageAndTheHeadingsFit) {
    QTemporaryDir scratch;
    const fs::path dir = scratch.path().toStdString();
    std::string records;
    for (const char* name : {"pstsdk-sample1.pst", "alpha-beta-gamma-delta.pst"}) {
        fs::copy_file(Fixture(name), dir / name);
        records += (dir / name).string() + ';' + dir.string() + ";5;";
    }
    const fs::path batch = dir / "jobs.txt";
    std::ofstream(batch) << records;
    ShellRig t(batch);
    const struct {
        int Language;
        const char* Filter;
    } cases[] = {{0, "PST File (*.PST *.pst)"},
                 {1, "Fichier PST (*.PST *.pst)"},
                 {4, "Archivo PST (*.PST *.pst)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        t.rig.window->RunCommand(cmd::LanguageFirst + c.Language);
        t.ClickRibbon(cmd::SelectBatchFile);
        ASSERT_EQ(t.rig.form->FileRowCount(), 2);
        t.ClickRibbon(cmd::Home);
        QStringList filters;
        WhenDialogOpens<QFileDialog>([&filters](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            QTest::mouseClick(
                dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                Qt::LeftButton);
        });
        t.ClickRibbon(cmd::AddPst);
        EXPECT_EQ(filters, QStringList{QString::fromUtf8(c.Filter)});
        DropFiles(*t.rig.form, {QString::fromStdString((dir / "pstsdk-sample1.pst").string())});
        ASSERT_EQ(t.rig.form->FileRowCount(), 1);
        QTreeWidget* list = t.rig.form->FileList();
        QApplication::processEvents();
        for (int column = 1; column < list->columnCount(); ++column) {
            const QString heading = list->headerItem()->text(column);
            EXPECT_FALSE(heading.contains(u'\n')) << heading.toStdString();
        }
        // Each heading whole as it is drawn (the header asks for the room of a bold heading).
        EXPECT_EQ(CutHeadings(*list->header()).join(" | ").toStdString(), "");
    }
}

// Select Batch File with files in the list: Yes to clearing them, then Cancel in the dialog
// that picks the batch. Nothing was chosen, so nothing changes: the files and their grid stay.
TEST(WindowAddFiles, ASelectBatchFileGivenUpLeavesTheListAsItWas) {
    ShellRig t;
    QStringList samples;
    for (const char* name : {"pstsdk-sample1.pst", "alpha-beta-gamma-delta.pst"}) {
        fs::copy_file(Fixture(name), t.rig.Dir() / name);
        samples << QString::fromStdString((t.rig.Dir() / name).string());
    }
    CHomeForm& form = *t.rig.form;
    DropFiles(form, samples);
    ASSERT_EQ(form.FileRowCount(), 2);
    ASSERT_EQ(form.CriteriaList()->rowCount(), 2);

    t.rig.Asked.clear();
    bool offered = false;
    WhenDialogOpens<CSelectBatchDlg>([&offered](CSelectBatchDlg& dialog) {
        offered = true;
        QTest::mouseClick(dialog.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    });
    t.ClickRibbon(cmd::SelectBatchFile);
    ASSERT_TRUE(offered);
    // The question was asked and answered Yes.
    ASSERT_EQ(t.rig.Asked.size(), 1u);
    EXPECT_EQ(t.rig.Asked[0], Asked(IdResetCaption, IdResetQuestion));
    ASSERT_EQ(form.FileRowCount(), 2);
    EXPECT_EQ(form.FileList()->topLevelItem(0)->text(4), samples[0]);
    EXPECT_EQ(form.FileList()->topLevelItem(1)->text(4), samples[1]);
    EXPECT_EQ(form.CriteriaList()->rowCount(), 2);
    EXPECT_TRUE(form.SplitButton()->isVisible());
}

// Add PST opens at home the first time, never in the program's working folder; once files were
// added through it, it opens in their folder again.
TEST(WindowAddFiles, AddPstOpensAtHomeThenWhereFilesWereLastAdded) {
    ShellRig t;
    const fs::path folder = t.rig.Dir() / "sources";
    fs::create_directories(folder);
    fs::copy_file(Fixture("contacts.pst"), folder / "contacts.pst");
    QStringList opened;
    const auto addPst = [&t, &opened](const QString& typed) {
        WhenDialogOpens<QFileDialog>([&opened, typed](QFileDialog& dialog) {
            opened << dialog.directory().absolutePath();
            if (typed.isEmpty()) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
                return;
            }
            // The system's dialog, not the program's: the file is chosen through its own calls.
            dialog.selectFile(typed);
            static_cast<QDialog&>(dialog).accept();
        });
        t.ClickRibbon(cmd::AddPst);
    };
    ASSERT_NE(QDir::currentPath(), QDir::homePath());
    addPst(QString::fromStdString((folder / "contacts.pst").string()));
    ASSERT_EQ(t.rig.form->FileRowCount(), 1);
    addPst({});
    EXPECT_EQ(opened, (QStringList{QDir::homePath(), QString::fromStdString(folder.string())}));
}

// A batch input file's path typed into Select Batch File loads it, as one picked does.
TEST(WindowAddFiles, ABatchFileTypedInSelectBatchFileLoads) {
    ShellRig t;
    const fs::path dir = t.rig.Dir();
    std::string records;
    for (const char* name : {"pstsdk-sample1.pst", "alpha-beta-gamma-delta.pst"}) {
        fs::copy_file(Fixture(name), dir / name);
        records += (dir / name).string() + ';' + dir.string() + ";5;";
    }
    std::ofstream(dir / "typed jobs.txt") << records;
    WhenDialogOpens<CSelectBatchDlg>([&dir](CSelectBatchDlg& dialog) {
        auto* path = dialog.findChild<QLineEdit*>("BatchPathEdit");
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        QTest::keyClicks(path, QString::fromStdString((dir / "typed jobs.txt").string()));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    t.ClickRibbon(cmd::SelectBatchFile);
    EXPECT_TRUE(t.rig.Asked.empty()) << t.rig.Asked.front();
    ASSERT_EQ(t.rig.form->FileRowCount(), 2);
    EXPECT_EQ(t.rig.form->CriteriaList()->rowCount(), 2);
}

}  // namespace
}  // namespace pelmora::test
