// The ribbon's customisation as a user makes it: the context menu, the Options sheet's own
// controls, and the ribbon after the program starts again over the same settings.
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "TestSupport.h"
#include "app/AppStrings.h"
#include "app/MainWindow.h"
#include "app/RibbonBar.h"
#include "app/RibbonOptionsDialog.h"
#include "app/ShellCommands.h"
#include "platform/RunFolders.h"

namespace pelmora::test {
namespace {

// A program start over the settings of a folder that outlives it.
std::unique_ptr<MainWindow> StartWindow(const QTemporaryDir& dir) {
    const SettingsFiles files{dir.filePath("system.ini"), dir.filePath("user.ini")};
    auto folders = RunFolders::Create(dir.filePath("cache").toStdString());
    auto window = std::make_unique<MainWindow>(
        MainWindowOptions{files, *folders, [](CMainFrame&, StageKind) {}, QString()});
    window->resize(1000, 600);
    window->show();
    return window;
}

// Right-clicks a widget and picks the context menu's item of that name.
void PickFromContextMenu(QWidget* target, const QString& action) {
    WhenUp(
        *target->window(), [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
        [action](QWidget& up) {
            auto& menu = static_cast<QMenu&>(up);
            QAction* item = menu.findChild<QAction*>(action);
            QVERIFY(item != nullptr);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
        });
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
}

// Acts on the Options sheet of the window once it is open.
void WhenSheetOpens(QWidget& window, std::function<void(RibbonOptionsDialog&)> act) {
    WhenUp(
        window,
        [] { return qobject_cast<RibbonOptionsDialog*>(QApplication::activeModalWidget()); },
        [act](QWidget& up) { act(static_cast<RibbonOptionsDialog&>(up)); });
}

template <typename T>
T* Part(QWidget& sheet, const char* name) {
    T* part = sheet.findChild<T*>(name);
    if (part == nullptr) qFatal("no %s in the Options sheet", name);
    return part;
}

void Click(QWidget& sheet, const char* button) {
    QTest::mouseClick(Part<QPushButton>(sheet, button), Qt::LeftButton);
}

// Clicks the row of a list or tree that shows a caption.
void ClickTreeItem(QTreeWidget* tree, const QString& caption) {
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->scrollToItem(found.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(found.first()).center());
}
void ClickListItem(QListWidget* list, const QString& caption) {
    const auto found = list->findItems(caption, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// The place of a ribbon button among the visible buttons of its panel.
int PanelPlace(RibbonBar& ribbon, int command) {
    QToolButton* button = ribbon.Button(command);
    int place = 0;
    for (QToolButton* other : button->parentWidget()->findChildren<QToolButton*>()) {
        if (other != button && !other->isHidden() && other->x() < button->x()) ++place;
    }
    return place;
}

}  // namespace

class RibbonCustomizationTest : public QObject {
    Q_OBJECT
  private slots:
    void CustomisedRibbonSurvivesARestart() {
        QTemporaryDir dir;
        {
            auto window = StartWindow(dir);
            RibbonBar& ribbon = *window->Ribbon();
            ribbon.SetCurrentCategory(3);  // Help
            QTRY_VERIFY(ribbon.Button(cmd::Knowledgebase)->isVisible());
            QCOMPARE(PanelPlace(ribbon, cmd::Support), 2);

            bool sheetDone = false;
            WhenSheetOpens(*window, [&](RibbonOptionsDialog& sheet) {
                // The ribbon page first: Knowledgebase off the ribbon, Support up one place.
                auto* tree = Part<QTreeWidget>(sheet, "RibbonTree");
                QVERIFY(tree->isVisible());
                ClickTreeItem(tree, AppString(sid::RibbonKnowledgebase));
                Click(sheet, "RibbonRemove");
                ClickTreeItem(tree, AppString(sid::RibbonSupport));
                Click(sheet, "RibbonUp");
                // The hidden button is listed among the commands not in the ribbon.
                auto* source = Part<QComboBox>(sheet, "RibbonCommandSource");
                source->setCurrentIndex(int(CommandList::NotInRibbon));
                auto* hidden = Part<QListWidget>(sheet, "RibbonCommandList");
                QCOMPARE(hidden->count(), 1);
                QCOMPARE(hidden->item(0)->text(), AppString(sid::RibbonKnowledgebase));
                // The toolbar page: Find PST and About on the toolbar.
                ClickListItem(Part<QListWidget>(sheet, "OptionsPages"),
                              AppString(sid::QuickAccessPage));
                auto* commands = Part<QListWidget>(sheet, "QuickCommandList");
                QTRY_VERIFY(commands->isVisible());
                Part<QComboBox>(sheet, "QuickCommandSource")
                    ->setCurrentIndex(int(CommandList::All));
                ClickListItem(commands, AppString(sid::FindPstCaption));
                Click(sheet, "QuickAdd");
                ClickListItem(commands, AppString(sid::RibbonAbout));
                Click(sheet, "QuickAdd");
                QCOMPARE(Part<QListWidget>(sheet, "QuickList")->count(), 2);
                Click(sheet, "OptionsOk");
                sheetDone = true;
            });
            PickFromContextMenu(&ribbon, "CustomizeRibbon");
            QTRY_VERIFY(sheetDone);

            QVERIFY(ribbon.Button(cmd::Knowledgebase)->isHidden());
            QTRY_COMPARE(PanelPlace(ribbon, cmd::Support), 1);
            QToolButton* quick = ribbon.QuickAccessButton(cmd::FindPst);
            QVERIFY(quick != nullptr && ribbon.QuickAccessButton(cmd::About) != nullptr);
            // The toolbar's button runs its command.
            int found = 0;
            window->SetCommandHandler(cmd::FindPst, [&found] { ++found; });
            QTRY_VERIFY(quick->isVisible());
            QTest::mouseClick(quick, Qt::LeftButton);
            QCOMPARE(found, 1);
        }
        // The next start shows the same ribbon.
        auto window = StartWindow(dir);
        RibbonBar& ribbon = *window->Ribbon();
        ribbon.SetCurrentCategory(3);
        QTRY_VERIFY(ribbon.Button(cmd::About)->isVisible());
        QVERIFY(ribbon.Button(cmd::Knowledgebase)->isHidden());
        QCOMPARE(PanelPlace(ribbon, cmd::Support), 1);
        QVERIFY(ribbon.QuickAccessButton(cmd::FindPst) != nullptr);
        QVERIFY(ribbon.QuickAccessButton(cmd::About) != nullptr);
        QVERIFY(ribbon.QuickAccessButton(cmd::FindPst)->x() <
                ribbon.QuickAccessButton(cmd::About)->x());

        // Reset on the ribbon page puts every button back; Cancel keeps the ribbon as it is,
        // OK after Reset brings the built ribbon back for good.
        for (const char* close : {"OptionsCancel", "OptionsOk"}) {
            bool sheetDone = false;
            WhenSheetOpens(*window, [&](RibbonOptionsDialog& sheet) {
                QVERIFY(Part<QTreeWidget>(sheet, "RibbonTree")->isVisible());
                Click(sheet, "RibbonReset");
                Click(sheet, close);
                sheetDone = true;
            });
            window->RunCommand(cmd::Options);
            QTRY_VERIFY(sheetDone);
            QCOMPARE(ribbon.Button(cmd::Knowledgebase)->isHidden(),
                     std::string(close) == "OptionsCancel");
        }
        QCOMPARE(LoadRibbonCustomization(window->SettingsPaths()).Hidden, std::vector<int>{});
        QCOMPARE(PanelPlace(ribbon, cmd::Support), 2);
        // The toolbar stays: Reset of the ribbon page is the ribbon's alone.
        QVERIFY(ribbon.QuickAccessButton(cmd::FindPst) != nullptr);
    }

    void QuickAccessPageOpensFromTheContextMenuAndButtonsGoOnTheToolbar() {
        QTemporaryDir dir;
        auto window = StartWindow(dir);
        RibbonBar& ribbon = *window->Ribbon();
        QTRY_VERIFY(ribbon.Button(cmd::AddPst)->isVisible());
        // A panel button's own context menu puts it on the toolbar and takes it off again.
        PickFromContextMenu(ribbon.Button(cmd::AddPst), "ToggleQuickAccess");
        QTRY_VERIFY(ribbon.QuickAccessButton(cmd::AddPst) != nullptr);
        QCOMPARE(LoadRibbonCustomization(window->SettingsPaths()).QuickAccess,
                 std::vector<int>{cmd::AddPst});

        bool sheetDone = false;
        WhenSheetOpens(*window, [&](RibbonOptionsDialog& sheet) {
            auto* toolbar = Part<QListWidget>(sheet, "QuickList");
            QVERIFY(toolbar->isVisible());  // the toolbar's page comes first
            QCOMPARE(toolbar->count(), 1);
            ClickListItem(toolbar, AppString(sid::RibbonAddPst));
            Click(sheet, "QuickRemove");
            QCOMPARE(toolbar->count(), 0);
            Click(sheet, "OptionsOk");
            sheetDone = true;
        });
        PickFromContextMenu(&ribbon, "CustomizeQuickAccess");
        QTRY_VERIFY(sheetDone);
        QVERIFY(ribbon.QuickAccessButton(cmd::AddPst) == nullptr);
        QVERIFY(LoadRibbonCustomization(window->SettingsPaths()).QuickAccess.empty());
    }

    // In every language the sheet's list of pages shows each title whole, without scrolling
    // sideways, and the ribbon page shows its whole tree without scrolling.
    void OptionsPagesShowTheirTitlesAndTheRibbonTreeWholeInEveryLanguage() {
        QTemporaryDir dir;
        auto window = StartWindow(dir);
        ShellCommands commands(*window, {PELMORA_CATALOG_DIR, {}});
        for (int language = cmd::LanguageFirst; language <= cmd::LanguageLast; ++language) {
            window->RunCommand(language);
            bool sheetDone = false;
            int treeScrolls = -1;
            WhenSheetOpens(*window, [&](RibbonOptionsDialog& sheet) {
                auto* pages = Part<QListWidget>(sheet, "OptionsPages");
                QCOMPARE(pages->horizontalScrollBar()->maximum(), 0);
                for (int row = 0; row < pages->count(); ++row) {
                    QListWidgetItem* item = pages->item(row);
                    QVERIFY2(pages->fontMetrics().horizontalAdvance(item->text()) <=
                                 pages->viewport()->width(),
                             qPrintable(item->text()));
                }
                auto* tree = Part<QTreeWidget>(sheet, "RibbonTree");
                // Waited for, then read: the scroll range is what is held below.
                static_cast<void>(
                    QTest::qWaitFor([tree] { return tree->verticalScrollBar()->maximum() == 0; }));
                treeScrolls = tree->verticalScrollBar()->maximum();
                Click(sheet, "OptionsCancel");
                sheetDone = true;
            });
            PickFromContextMenu(window->Ribbon(), "CustomizeRibbon");
            QTRY_VERIFY(sheetDone);
            QCOMPARE(treeScrolls, 0);
        }
        window->RunCommand(cmd::LanguageFirst);
    }

    // A hand-edited or damaged file: unknown commands and repeats are dropped, a button left
    // out of the order comes back at its end, and nothing is lost.
    void DamagedSettingsAreMendedOnReading() {
        QTemporaryDir dir;
        const SettingsFiles files{dir.filePath("system.ini"), dir.filePath("user.ini")};
        {
            QSettings user(files.User, QSettings::IniFormat);
            user.setValue("RibbonCustomization/ButtonOrder", "32880,abc,32880,99999");
            user.setValue("RibbonCustomization/Hidden", QStringList{"32872", "32872", "7"});
            user.setValue("RibbonCustomization/QuickAccess", "32875,,32866,32875");
        }
        const RibbonCustomization layout = LoadRibbonCustomization(files);
        std::vector<int> order{cmd::Support};
        for (int command : RibbonCustomization::Default().ButtonOrder)
            if (command != cmd::Support) order.push_back(command);
        QCOMPARE(layout.ButtonOrder, order);
        QCOMPARE(layout.Hidden, std::vector<int>{cmd::Knowledgebase});
        QCOMPARE(layout.QuickAccess, std::vector<int>{cmd::FindPst});
        QCOMPARE(LoadRibbonCustomization({dir.filePath("x.ini"), dir.filePath("none.ini")}),
                 RibbonCustomization::Default());
    }
};

int RunRibbonCustomizationTest(int argc, char** argv) {
    RibbonCustomizationTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pelmora::test

#include "RibbonCustomizationTest.moc"
