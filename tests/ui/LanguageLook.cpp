// pelmora-language-look DIR: the program's window with the home form, switched through the six
// languages in each of the two styles, with a screenshot of the whole screen after each step
// (run under xvfb-run; uses imagemagick's import). For checking by eye that no caption is cut
// off, that every script's glyphs show and that dates use the language's names.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "CriteriaGridDriver.h"
#include "FormTestSupport.h"
#include "app/MainWindow.h"
#include "app/Resources.h"
#include "app/ShellCommands.h"
#include "platform/RunFolders.h"
#include "support/Fixtures.h"
#include "ui/CriteriaGrid.h"
#include "ui/HomeForm.h"

using namespace pelmora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitAppResources();
    const QString dir = argc > 1 ? argv[1] : ".";
    QTemporaryDir scratch;
    const SettingsFiles files{scratch.filePath("system.ini"), scratch.filePath("user.ini")};
    auto folders = RunFolders::Create(scratch.filePath("cache").toStdString());
    MainWindow window({files, *folders, [](CMainFrame&, StageKind) {}, QString()});
    window.SetAskHandler([](const QString&, const QString&, MessageBoxKind, bool) { return -1; });
    auto* form = new CHomeForm(window.Frame());
    window.SetForm(form);
    ShellCommands commands(window, {PELMORA_CATALOG_DIR, {}});
    commands.ApplyStartup();
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();

    // One file ticked of two: the single-file layout, which shows the most captions.
    const auto fixture = [](const char* name) {
        return QString::fromStdString(test::Fixture(name).string());
    };
    test::DropFiles(*form, {fixture("contacts.pst"), fixture("msgInMsg.pst")});
    form->FileList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    form->OptionRadio(SplitChoice::ByDate)->click();

    for (const auto& [style, styleName] :
         {std::pair{cmd::StyleColorful, "colorful"}, std::pair{cmd::StyleWhite, "white"}}) {
        window.RunCommand(style);
        for (int language = 0; language < kLanguageCount; ++language) {
            window.RunCommand(cmd::LanguageFirst + language);
            test::ScreenShot(dir, QStringLiteral("%1-%2").arg(styleName, LanguageCode(language)));
        }
    }
    // The other layouts' captions, in the colourful style.
    window.RunCommand(cmd::StyleColorful);
    const auto layouts = [&](const QString& name) {
        for (int language = 0; language < kLanguageCount; ++language) {
            window.RunCommand(cmd::LanguageFirst + language);
            test::ScreenShot(dir, QStringLiteral("%1-%2").arg(name, LanguageCode(language)));
        }
    };
    form->OptionRadio(SplitChoice::BySize)->click();
    layouts("by-size");
    form->OptionRadio(SplitChoice::ByMailId)->click();
    layouts("by-mail-id");
    form->FileList()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // A second file of one of the names, from another folder: the paths show where they part.
    const QString copy = scratch.filePath("copy/contacts.pst");
    QDir().mkpath(scratch.filePath("copy"));
    QFile::copy(fixture("contacts.pst"), copy);
    // And two files of long names that differ only in their middle, as samples often have: the
    // names give way, not the headings, and still read apart.
    test::DropFiles(*form, {copy, fixture("pst2john-2003_no-encryption_quickquick.pst"),
                            fixture("pst2john-2003_high-encryption_quickquick.pst")});
    form->OptionRadio(SplitChoice::ByDate)->click();
    layouts("several-files");
    // The grid's other layout: the panes beside it stay where they were.
    form->OptionRadio(SplitChoice::BySize)->click();
    layouts("several-files-by-size");
    form->OptionRadio(SplitChoice::ByDate)->click();
    // The ribbon's Options sheet and the About box, in languages with long and unspaced words.
    const auto shotOfDialog = [&](int command, const QString& name) {
        QTimer::singleShot(0, [&dir, name] {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }))
                return;
            test::ScreenShot(dir, name);
            QApplication::activeModalWidget()->close();
        });
        window.RunCommand(command);
    };
    for (int language : {0, 2, 5}) {
        window.RunCommand(cmd::LanguageFirst + language);
        shotOfDialog(cmd::Options, QStringLiteral("options-%1").arg(LanguageCode(language)));
        shotOfDialog(cmd::About, QStringLiteral("about-%1").arg(LanguageCode(language)));
    }
    // The criteria grid's calendar, in names other than English.
    for (int language : {1, 5}) {
        window.RunCommand(cmd::LanguageFirst + language);
        CCriteriaGrid& grid = *form->CriteriaGrid();
        test::GridDriver(grid).Click(0, grid_columns::DateEnd);
        QDateEdit* picker = grid.CriteriaDatePicker();
        QTest::mouseClick(picker, Qt::LeftButton, {},
                          QPoint(picker->width() - 6, picker->height() / 2));
        test::ScreenShot(dir, QStringLiteral("calendar-%1").arg(LanguageCode(language)));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        grid.List()->EndCellEdit(false);
    }
    window.RunCommand(cmd::LanguageFirst);
    return 0;
}
