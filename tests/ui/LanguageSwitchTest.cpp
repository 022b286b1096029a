// The language switch over the whole window as the program builds it: the ribbon, the home form
// in its slot and an open help viewer all take the new language at once, at start-up too; a
// catalog that does not load leaves all of them in the language in use.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "FormTestSupport.h"
#include "app/HelpViewer.h"
#include "app/MainWindow.h"
#include "app/RibbonBar.h"
#include "app/ShellCommands.h"
#include "platform/RunFolders.h"
#include "support/Fixtures.h"
#include "ui/CriteriaGrid.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormParts.h"
#include "ui/ShownDates.h"

namespace pelmora::test {
namespace {

struct Captions {
    QString Home;        // the ribbon's Home button
    QString Split;       // the form's Split button
    QString ByDate;      // the form's first option
    QString FileColumn;  // the file list's name column
};

class WindowWithForm {
  public:
    explicit WindowWithForm(int storedLanguage = 0, QString catalogs = PELMORA_CATALOG_DIR) {
        const SettingsFiles files{dir_.filePath("system.ini"), dir_.filePath("user.ini")};
        SaveLanguageType(files, storedLanguage);
        auto folders = RunFolders::Create(dir_.filePath("cache").toStdString());
        window_ = std::make_unique<MainWindow>(
            MainWindowOptions{files, *folders, [](CMainFrame&, StageKind) {}, QString()});
        window_->SetAskHandler([this](const QString&, const QString& text, MessageBoxKind, bool) {
            Asked.push_back(text);
            return -1;
        });
        form_ = new CHomeForm(window_->Frame());
        window_->SetForm(form_);
        commands_ = std::make_unique<ShellCommands>(
            *window_, ShellCommands::Options{std::move(catalogs), {}});
        commands_->ApplyStartup();
    }
    ~WindowWithForm() {
        window_->RunCommand(cmd::LanguageFirst);  // English again for the tests that follow
        commands_.reset();
        window_.reset();
    }

    Captions Shown() const {
        return {window_->Ribbon()->Button(cmd::Home)->text(), form_->SplitButton()->text(),
                form_->OptionRadio(SplitChoice::ByDate)->text(),
                OneLine(form_->FileList()->headerItem()->text(1))};
    }
    // A heading set on several lines where its column is narrow, on one line again.
    static QString OneLine(QString heading) {
        for (int at = heading.indexOf('\n'); at >= 0; at = heading.indexOf('\n', at)) {
            if (at > 0 && heading[at - 1].unicode() >= 0x2E80)
                heading.remove(at, 1);
            else
                heading[at] = ' ';
        }
        return heading;
    }
    MainWindow& Window() { return *window_; }
    CHomeForm& Form() { return *form_; }
    ShellCommands& Commands() { return *commands_; }
    std::vector<QString> Asked;

  private:
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
    CHomeForm* form_ = nullptr;  // owned by the window
    std::unique_ptr<ShellCommands> commands_;
};

const Captions kFrench{"Accueil", QString::fromUtf8("Découper"), "Par date", "Nom"};
const Captions kGerman{"Start", "Teilen", "Nach Datum", "Dateiname"};
const Captions kEnglish{"Home", "Split", "By Date", "File Name"};
const Captions kJapanese{QString::fromUtf8("ホーム"), QString::fromUtf8("分割"),
                         QString::fromUtf8("日付で分割"), QString::fromUtf8("ファイル名")};

void ExpectCaptions(const Captions& shown, const Captions& expected, const char* step) {
    EXPECT_EQ(shown.Home, expected.Home) << step;
    EXPECT_EQ(shown.Split, expected.Split) << step;
    EXPECT_EQ(shown.ByDate, expected.ByDate) << step;
    EXPECT_EQ(shown.FileColumn, expected.FileColumn) << step;
}

TEST(LanguageSwitch, ReCaptionsRibbonFormAndOpenViewerAtOnce) {
    WindowWithForm rig;
    ExpectCaptions(rig.Shown(), kEnglish, "start");
    rig.Commands().ShowHelp("index");
    const struct {
        int Command;
        const Captions& Expected;
        const char* Back;
    } steps[] = {{32890, kFrench, "Précédent"},
                 {32891, kGerman, "Zurück"},
                 {32889, kEnglish, "Back"},
                 {32894, kJapanese, "戻る"}};
    for (const auto& step : steps) {
        rig.Window().RunCommand(step.Command);
        const std::string name = LanguageCode(step.Command - cmd::LanguageFirst).toStdString();
        ExpectCaptions(rig.Shown(), step.Expected, name.c_str());
        // The viewer hears of the change through the LanguageChange event, before any repaint.
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.Commands().Viewer()->findChildren<QPushButton*>().first()->text(),
                  QString::fromUtf8(step.Back))
            << name;
    }
    EXPECT_TRUE(rig.Asked.empty());
}

// Sizes in the file list take the language's decimal separator, for rows already listed when
// the language changes and for rows added after.
TEST(LanguageSwitch, FileSizesTakeTheLanguagesDecimalSeparator) {
    WindowWithForm rig;
    DropFiles(rig.Form(), {QString::fromStdString(Fixture("contacts.pst").string())});
    QTreeWidget& list = *rig.Form().FileList();
    EXPECT_EQ(list.topLevelItem(0)->text(2), "265.00 KB");
    const struct {
        int Language;
        const char* Size;
    } cases[] = {{1, "265,00 KB"}, {2, "265,00 KB"}, {3, "265,00 KB"},
                 {4, "265,00 KB"}, {5, "265.00 KB"}, {0, "265.00 KB"}};
    for (const auto& c : cases) {
        rig.Window().RunCommand(cmd::LanguageFirst + c.Language);
        EXPECT_EQ(list.topLevelItem(0)->text(2), c.Size) << c.Language;
    }
    rig.Window().RunCommand(cmd::LanguageFirst + 2);
    DropFiles(rig.Form(), {QString::fromStdString(Fixture("msgInMsg.pst").string())});
    EXPECT_EQ(list.topLevelItem(1)->text(2), "265,00 KB");
}

TEST(LanguageSwitch, TheCriteriaGridHelpFollowsTheLanguage) {
    WindowWithForm rig;
    DropFiles(rig.Form(), {QString::fromStdString(Fixture("contacts.pst").string()),
                           QString::fromStdString(Fixture("msgInMsg.pst").string())});
    rig.Form().OptionRadio(SplitChoice::ByDate)->click();  // two files: the criteria grid
    const auto shows = [&rig](const char* start) {
        for (const QLabel* label : rig.Form().findChildren<QLabel*>())
            if (label->isVisibleTo(&rig.Form()) && label->text().startsWith(start)) return true;
        return false;
    };
    ASSERT_TRUE(shows("Change 'Start Date'"));
    rig.Window().RunCommand(32890);
    EXPECT_TRUE(shows("Cliquez sur une cellule du tableau"));
    EXPECT_FALSE(shows("Change 'Start Date'"));
}

// What a list shows at a width: every column within the viewport (no sideways scroll) and no
// heading cut short.
void ExpectColumnsFit(QAbstractItemView* view, QHeaderView* header, const std::string& where) {
    int total = 0;
    for (int column = 0; column < header->count(); ++column) total += header->sectionSize(column);
    EXPECT_EQ(CutHeadings(*header).join(" | ").toStdString(), "") << where;
    EXPECT_LE(total, view->viewport()->width()) << where;
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << where;
}

// A column as wide as its widest text.
void ExpectWhole(const QAbstractItemView* view, const QHeaderView* header, int column,
                 const std::string& where) {
    EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column))
        << where << ", column " << column;
}

// At 1366 x 768 the window keeps its width and the file list and the criteria grid show all
// their columns in every language: the file names whole, long paths shortened at their start and
// whole in their tooltips, the times in their short form.
TEST(LanguageSwitch, EveryColumnFitsTheWindowInEachLanguage) {
    WindowWithForm rig;
    rig.Window().setGeometry(0, 0, 1366, 768);
    rig.Window().show();
    ScratchDir dir("column-fit");
    QStringList paths;
    for (const char* name : {"contacts.pst", "msgInMsg.pst"}) {
        const auto folder = dir.Path / "a folder with a long name to show the paths shortened" /
                            "and another long folder name under it" / name;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(Fixture(name), folder / name);
        paths << QString::fromStdString((folder / name).string());
    }
    DropFiles(rig.Form(), paths);
    QTreeWidget* files = rig.Form().FileList();
    QTableWidget* grid = rig.Form().CriteriaList();
    for (int language = 0; language < kLanguageCount; ++language) {
        rig.Window().RunCommand(cmd::LanguageFirst + language);
        for (SplitChoice choice : {SplitChoice::ByDate, SplitChoice::BySize}) {
            rig.Form().OptionRadio(choice)->click();
            QCoreApplication::processEvents();
            const std::string where = LanguageCode(language).toStdString() +
                                      (choice == SplitChoice::ByDate ? " by date" : " by size");
            ASSERT_TRUE(grid->isVisible()) << where;
            EXPECT_LE(rig.Window().width(), 1366) << where;
            ExpectColumnsFit(files, files->header(), where + ", files");
            ExpectColumnsFit(grid, grid->horizontalHeader(), where + ", grid");
            ExpectWhole(files, files->header(), form_parts::NameColumn, where + ", files");
            ExpectWhole(grid, grid->horizontalHeader(), grid_columns::FileName, where + ", grid");
            const QTreeWidgetItem* first = files->topLevelItem(0);
            EXPECT_EQ(
                first->toolTip(form_parts::TimeColumn),
                FileTimeWholeText(
                    first->data(form_parts::TimeColumn, form_parts::kModifiedRole).toLongLong()))
                << where;
        }
    }
    // The path is shortened, never lost.
    EXPECT_EQ(files->topLevelItem(0)->toolTip(form_parts::PathColumn), paths[0]);
    EXPECT_LT(files->columnWidth(form_parts::PathColumn),
              files->fontMetrics().horizontalAdvance(paths[0]));
}

TEST(LanguageSwitch, StartUpShowsTheStoredLanguageInTheForm) {
    WindowWithForm rig(2);
    ExpectCaptions(rig.Shown(), kGerman, "stored German");
}

TEST(LanguageSwitch, ACatalogThatDoesNotLoadKeepsTheFormInTheLanguageInUse) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(LanguageCatalogs(PELMORA_CATALOG_DIR).CatalogPath(1),
                            folder.filePath("pelmora_fr.qm")));
    WindowWithForm rig(0, folder.path());
    rig.Window().RunCommand(32890);
    rig.Window().RunCommand(32894);  // no Japanese catalog in this folder
    ExpectCaptions(rig.Shown(), kFrench, "after Japanese failed");
    ASSERT_EQ(rig.Asked.size(), 1u);
    EXPECT_TRUE(rig.Asked[0].startsWith("Les fichiers de langue"));
}

}  // namespace
}  // namespace pelmora::test
