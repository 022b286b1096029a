// Languages, styles, help, links, the settings reader, the About box and the batch commands,
// driven through the window's command table as the ribbon drives them.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVersionNumber>
#include <map>

#include "TestSupport.h"
#include "app/AboutDialog.h"
#include "app/AppStrings.h"
#include "app/BatchSaveDialog.h"
#include "app/BatchSelectDialog.h"
#include "app/HelpLinks.h"
#include "app/HelpViewer.h"
#include "app/Registry.h"
#include "app/RibbonBar.h"
#include "app/ShellCommands.h"
#include "app/VisualStyles.h"
#include "app/batch/BatchFile.h"
#include "state/MainFrame.h"

namespace pelmora::test {
namespace {

// Gives the window fixture a stage runner that does nothing, so no split stage runs and only the
// shell commands are exercised.
StageRunner NoRuns() {
    return [](CMainFrame&, StageKind) {};
}

// Reads the caption of the ribbon's Home button, which the language tests treat as the visible
// sign of the catalog in use.
QString HomeCaption(MainWindow& window) { return window.Ribbon()->Button(cmd::Home)->text(); }

// A form that records what the batch commands ask of it.
class FakeBatchForm : public BatchFormPort {
  public:
    // Mirrors the file list's row count. ClearFileLists sets it to zero, and FillFileListFromJobs
    // sets it to Filled.
    int Rows = 0;
    // Filled is never reset, so across several fills it sums the selected jobs of every fill. The
    // tests read it only after the first load.
    int Filled = 0;
    // Layout and Reset start false and only become true once the batch commands make the matching
    // call. Nothing clears them.
    bool Layout = false;
    bool Reset = false;
    // Must be set before any fill, because FillFileListFromJobs reaches the job list through this
    // pointer.
    CMainFrame* Frame = nullptr;
    // What CriteriaJobs hands back as the criteria grid's content. Create Batch File writes these
    // jobs out.
    std::list<SplitJobEntry> Grid;
    int FileRowCount() const override { return Rows; }
    void ClearFileLists() override { Rows = 0; }
    // Selects a job only when its source file exists on disk. With a.pst created and gone.pst
    // absent, one job is selected, so Filled and Rows are both 1.
    int FillFileListFromJobs() override {
        for (SplitJobEntry& job : Frame->Job.JobList) {
            job.Selected = QFile::exists(QString::fromStdString(job.SourcePath));
            Filled += job.Selected ? 1 : 0;
        }
        Rows = Filled;
        return Filled;
    }
    void FillCriteriaGrid() override {}
    void ShowMultiPstLayout() override { Layout = true; }
    void ResetHome() override { Reset = true; }
    std::list<SplitJobEntry> CriteriaJobs() const override { return Grid; }
};

// The split size of 5 GB is one of the sizes a batch file accepts. FileName is the part after the
// last '/', so "/d/a.pst" gives "a.pst".
SplitJobEntry Job(const QString& source, const QString& destination) {
    SplitJobEntry job;
    job.SourcePath = source.toStdString();
    job.FileName = source.section('/', -1).toStdString();
    job.DestinationFolder = destination.toStdString();
    job.StartTime = 1612051200;
    job.EndTime = 1614470400;
    job.SplitSizeGb = 5;
    return job;
}

// Records the links the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    // Holds every URL handed to Open, in the order it arrived.
    QList<QUrl> Opened;
  public slots:
    // QDesktopServices::setUrlHandler calls this by its slot name "Open", so it must stay a slot
    // with that name and a QUrl argument.
    void Open(const QUrl& url) { Opened << url; }
};

// Acts on the next modal dialog once it is open.
void WhenModalOpens(std::function<void(QDialog&)> act) {
    // A zero-delay timer fires once the event loop turns, and that happens inside the dialog's
    // blocking exec(). So this must be called before the command that opens the dialog, and act
    // must close the dialog, or exec() never returns.
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        // Assumes the active modal widget is a QDialog.
        act(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
    });
}

// The help viewer on the screen, wherever it was opened.
HelpViewer* ShownHelpViewer() {
    // Returns the first visible HelpViewer among the top-level widgets, or null when none is
    // shown.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<HelpViewer*>(window); viewer && viewer->isVisible())
            return viewer;
    }
    return nullptr;
}

}  // namespace

// QTest runs each private slot as a test function. The _data slot feeds the test of the same name
// one row at a time.
class ShellCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void SwitchingReCaptionsAndStoresTheLanguage() {
        WindowFixture fixture(NoRuns());
        // Hooks the shell commands into the fixture's window, reading catalogs from the build's
        // catalog folder with default batch hooks. The window's commands need this object alive to
        // act.
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, {}});
        MainWindow& window = fixture.Window();
        commands.ShowHelp("index");  // an open viewer re-captions itself too
        const QSettings user(window.SettingsPaths().User, QSettings::IniFormat);
        // Each step gives a language command, the Home caption expected after it, and the help
        // viewer's Back button text expected after it.
        const struct {
            int Command;
            const char* Home;
            const char* Back;
        } steps[] = {{32890, "Accueil", "Précédent"},
                     {32891, "Start", "Zurück"},
                     {32889, "Home", "Back"},
                     {32894, "ホーム", "戻る"}};
        // For every step the stored LanguageType must equal the command's offset from
        // cmd::LanguageFirst; the French step, for example, stores 1.
        for (const auto& step : steps) {
            window.RunCommand(step.Command);
            QCOMPARE(HomeCaption(window), QString::fromUtf8(step.Home));
            QCOMPARE(window.LanguageCommandId, step.Command);
            // A fresh QSettings is opened on every step so that it reads what the command has just
            // written to the user file.
            QCOMPARE(QSettings(window.SettingsPaths().User, QSettings::IniFormat)
                         .value("LanguageType")
                         .toInt(),
                     step.Command - cmd::LanguageFirst);
            // Widgets hear of the change through the LanguageChange event, as the form does.
            QTRY_COMPARE(commands.Viewer()->findChildren<QPushButton*>().first()->text(),
                         QString::fromUtf8(step.Back));
            // The command just run must be the checked item among the language commands.
            QVERIFY(window.CommandStates().at(step.Command).Checked);
        }
        // Every catalog in the build folder loads, so no switch shows a message.
        QVERIFY(fixture.Asked.empty());
        // Ends on the English command so the test finishes in English.
        window.RunCommand(32889);
    }

    void AMissingCatalogKeepsTheLanguageInUseAndSaysSo() {
        // Makes a catalog folder holding only a copy of catalog 1 under the French name, plus a
        // German file that is not a catalog. Japanese has no file at all.
        QTemporaryDir folder;
        QVERIFY(QFile::copy(LanguageCatalogs(PELMORA_CATALOG_DIR).CatalogPath(1),
                            folder.filePath("pelmora_fr.qm")));
        QFile damaged(folder.filePath("pelmora_de.qm"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a catalog");
        damaged.close();
        WindowFixture fixture(NoRuns());
        ShellCommands commands(fixture.Window(), {folder.path(), {}});
        MainWindow& window = fixture.Window();
        // Switches to French first, so the failing switches that follow must leave French in
        // place.
        window.RunCommand(32890);
        // Each failure must keep the French caption, the French command id, language index 1 and a
        // stored LanguageType of 1.
        for (int command : {32894, 32891}) {  // missing, damaged
            window.RunCommand(command);
            QCOMPARE(HomeCaption(window), QStringLiteral("Accueil"));
            QCOMPARE(window.LanguageCommandId, 32890);
            QCOMPARE(commands.LanguageIndex(), 1);
            QCOMPARE(QSettings(window.SettingsPaths().User, QSettings::IniFormat)
                         .value("LanguageType")
                         .toInt(),
                     1);
        }
        // One message per failed switch. The first one names Japanese and is written in French,
        // the language still in use.
        QCOMPARE(fixture.Asked.size(), size_t(2));
        QVERIFY(fixture.Asked[0].Text.contains(QString::fromUtf8("日本語")));
        QVERIFY(fixture.Asked[0].Text.startsWith("Les fichiers de langue"));
        window.RunCommand(32889);
    }

    void StylesApplyAndAreKept() {
        WindowFixture fixture(NoRuns());
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, {}});
        MainWindow& window = fixture.Window();
        // With no look stored, startup applies the colourful style sheet to the whole application.
        commands.ApplyStartup();
        QCOMPARE(qApp->styleSheet(), VisualStyleSheet(cmd::StyleColorful));
        window.show();
        // The window must be exposed before mouse clicks on the ribbon reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The Style menu as the user opens it: the marks of its items, and a click on one.
        const auto styleMenu = [&window](std::function<void(QMenu&)> act) {
            bool done = false;
            WhenUp(
                window, [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                [&done, act](QWidget& up) {
                    act(static_cast<QMenu&>(up));
                    done = true;
                });
            QTest::mouseClick(window.Ribbon()->TabRowButton(cmd::StyleButton), Qt::LeftButton);
            QTRY_VERIFY(done);
        };
        // Lists each menu item's check mark in menu order: the colourful look first, then the
        // white one.
        const auto marks = [](QMenu& menu) {
            QList<bool> checked;
            for (QAction* item : menu.actions()) checked << item->isChecked();
            return checked;
        };
        // No look stored: the look in use, the colourful one, is marked, as English is.
        styleMenu([&](QMenu& menu) {
            // Clicks the centre of the white item's geometry, as a user would.
            QCOMPARE(marks(menu), (QList<bool>{true, false}));
            QAction* white = menu.actions().at(1);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(white).center());
        });
        QVERIFY(window.CommandStates().at(cmd::LanguageFirst).Checked);
        // QTRY_COMPARE waits for the look to change after the menu's click has been processed.
        QTRY_COMPARE(window.ApplicationLook, int(cmd::StyleWhite));
        styleMenu([&](QMenu& menu) {
            QCOMPARE(marks(menu), (QList<bool>{false, true}));
            menu.close();
        });
        QCOMPARE(qApp->styleSheet(), VisualStyleSheet(cmd::StyleWhite));
        // The look is set only on the application sheet. The ribbon's own sheet stays empty while
        // the application sheet carries the tab-row rule.
        QVERIFY(qApp->styleSheet().contains("#RibbonTabRow"));
        QVERIFY(window.Ribbon()->styleSheet().isEmpty());
        QVERIFY(window.CommandStates().at(cmd::StyleWhite).Checked);
        // The chosen look is kept in the user settings under Settings/ApplicationLook, as its
        // command id.
        QCOMPARE(QSettings(window.SettingsPaths().User, QSettings::IniFormat)
                     .value("Settings/ApplicationLook")
                     .toInt(),
                 cmd::StyleWhite);
        window.RunCommand(cmd::StyleColorful);
        QCOMPARE(qApp->styleSheet(), VisualStyleSheet(cmd::StyleColorful));
        QVERIFY(VisualStyleSheet(cmd::StyleWhite) != VisualStyleSheet(cmd::StyleColorful));
        // Clears the application-wide sheet, since qApp is shared by every test in the run.
        qApp->setStyleSheet(QString());
    }

    void HelpPagesExistForEveryLanguageAndLinksStayInside() {
        // Every language tells the same things: adding files, one file, each option, several
        // files, batch files, stopping, the log, language and style.
        const auto sections = [](const QString& html) {
            // Collects the id of each h2 heading that carries one, in page order. The test uses
            // this to check that every language has the same sections.
            QStringList ids;
            auto matches = QRegularExpression(R"re(<h2 id="(\w+)")re").globalMatch(html);
            while (matches.hasNext()) ids << matches.next().captured(1);
            return ids;
        };
        // Recovered deleted items are gone from what the mail program shows of the source, but
        // in the new files they are items like any other: every language says so.
        const QStringList shownInOutput = {
            "In the new files they are ordinary items, which your mail program shows",
            "Dans les nouveaux fichiers, ce sont des éléments ordinaires, que votre messagerie "
            "affiche",
            "In den neuen Dateien sind es gewöhnliche Elemente, die Ihr E-Mail-Programm",
            "Nei nuovi file sono elementi ordinari, che il programma di posta mostra",
            "En los archivos nuevos son elementos normales, que su programa de correo muestra",
            "新しいファイルでは通常のアイテムとなり、メール プログラムにほかのアイテムと同じように"
            "表示されます"};
        std::map<QString, QStringList> english;
        for (int language = 0; language < kLanguageCount; ++language) {
            for (const char* topic : {"index", "batch", "license"}) {
                // mid(3) drops the "qrc" prefix, so "qrc:/help/de/index.html" becomes
                // ":/help/de/index.html", the resource path QFile opens.
                QFile page(HelpPage(language, topic).toString().mid(3));  // "qrc:/..." -> ":/..."
                QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
                const QString html = QString::fromUtf8(page.readAll());
                // Each page must declare its own language code in a lang attribute.
                QVERIFY(html.contains("lang=\"" + LanguageCode(language) + "\""));
                if (QLatin1String(topic) == "index")
                    QVERIFY2(html.contains(shownInOutput[language]), qPrintable(page.fileName()));
                // Language 0 comes first in the loop, so English's section list is recorded before
                // any other language is compared with it.
                if (language == 0) english[topic] = sections(html);
                QCOMPARE(sections(html), english[topic]);
            }
        }
        // The English index must have exactly these sections, in this order.
        QCOMPARE(english["index"],
                 QStringList({"add", "one", "options", "several", "batch", "stop", "log", "look"}));
        WindowFixture fixture(NoRuns());
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, {}});
        // Switches to German and opens Help Topics, so the viewer must start on the German index
        // page.
        fixture.Window().RunCommand(32891);
        fixture.Window().RunCommand(cmd::HelpTopics);
        QTextBrowser* browser = commands.Viewer()->Browser();
        QCOMPARE(browser->source(), QUrl("qrc:/help/de/index.html"));
        QVERIFY(browser->toPlainText().contains("Batchdateien"));
        // File and script links are ignored and the page stays as it was. A relative link resolves
        // against the current German page.
        emit browser->anchorClicked(QUrl("file:///bin/sh"));
        emit browser->anchorClicked(QUrl("javascript:alert(1)"));
        QCOMPARE(browser->source(), QUrl("qrc:/help/de/index.html"));
        emit browser->anchorClicked(QUrl("batch.html"));
        QCOMPARE(browser->source(), QUrl("qrc:/help/de/batch.html"));
        // Returns to English so the test finishes in English.
        fixture.Window().RunCommand(32889);
    }

    // Only http and https addresses that have a host count as web addresses. Blanks around an
    // address are allowed.
    void OnlyWebAddressesAreOpened_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("web");
        QTest::newRow("https") << "https://support.example.com/en" << true;
        QTest::newRow("http, blanks") << "  http://kb.example.com/a?b=1 " << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("program path") << "/usr/bin/xterm" << false;
        QTest::newRow("bare name") << "xterm" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("other scheme") << "ftp://example.com/x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void OnlyWebAddressesAreOpened() {
        QFETCH(QString, link);
        QFETCH(bool, web);
        // WebLink returns an invalid URL for anything that is not a web address. OpenWebLink
        // refuses such links and returns false; web rows are not opened, so no browser is asked.
        QCOMPARE(WebLink(link).isValid(), web);
        if (!web) QVERIFY(!OpenWebLink(link));
    }

    void RegistryReadsTheInstallersSettings() {
        QTemporaryDir dir;
        const QString file = dir.filePath("system.ini");
        {
            QSettings ini(file, QSettings::IniFormat);
            ini.setValue("Path", "%PELMORA_TEST_ROOT%/pelmora");
            ini.setValue("Edition", "Standard");
            ini.setValue("FR/SupLink", "https://example.com/%PELMORA_NO_SUCH_VAR%/fr");
            ini.setValue("FR/KB", QStringList{"a", "b"});
        }
        // The variable is set before reading, so "%PELMORA_TEST_ROOT%/pelmora" expands to
        // "/opt/pelmora". An unknown variable stays as written.
        qputenv("PELMORA_TEST_ROOT", "/opt");
        CRegistry registry(file);
        QString value = "unchanged";
        // No key is open yet, so the read fails.
        QVERIFY(!registry.ReadString("Path", value));  // no key open
        QVERIFY(registry.Open(ApplicationRegistryKey()));
        // The ini file stands in as the machine registry. KeyText gives the open key in registry
        // form.
        QCOMPARE(registry.KeyText(),
                 QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Quorvel\\Pelmora"));
        QVERIFY(registry.ReadString("Path", value));
        QCOMPARE(value, QStringLiteral("/opt/pelmora"));
        // A failed read must leave the caller's value untouched.
        value = "unchanged";
        QVERIFY(!registry.ReadString("Missing", value));
        QCOMPARE(value, QStringLiteral("unchanged"));
        // Language 1 maps to the FR group.
        QVERIFY(registry.Open(LanguageRegistryKey(1)));
        QVERIFY(registry.ReadString("SupLink", value));
        QCOMPARE(value, QStringLiteral("https://example.com/%PELMORA_NO_SUCH_VAR%/fr"));
        QVERIFY(!registry.ReadString("KB", value));       // a list is no single text
        QVERIFY(!registry.ReadString("Edition", value));  // the subkey holds only its own values
        QVERIFY(!registry.Open(LanguageRegistryKey(2)));  // no DE group
        // A failed Open leaves no key open, and KeyText becomes empty.
        QVERIFY(registry.KeyText().isEmpty());
        QVERIFY(!registry.Open("Software\\Other"));
        // Opening a settings file that does not exist fails.
        QVERIFY(!CRegistry(dir.filePath("none.ini")).Open(ApplicationRegistryKey()));
        // A language index with no group of its own, such as 7, falls back to the EN group.
        QCOMPARE(LanguageRegistryKey(7), QStringLiteral("Software\\Quorvel\\Pelmora\\EN"));
        // Only a complete %NAME% of a set variable is replaced. The lone "% " and the trailing "%"
        // stay as written.
        QCOMPARE(ExpandEnvironmentReferences("100% %PELMORA_TEST_ROOT%%"),
                 QStringLiteral("100% /opt%"));
    }

    void AboutShowsTheSupportLinkOnlyWithTextAndWebAddress() {
        // Joins the major, minor and build numbers with dots.
        QCOMPARE(CAboutDlg::FormatSystemVersion(10, 0, 19045), QStringLiteral("10.0.19045"));
        // The support link must show only when there is support text and the link is a web
        // address.
        const struct {
            const char* Text;
            const char* Link;
            bool Shown;
        } cases[] = {{"Contact Support", "https://support.example.com", true},
                     {"Contact Support", "", false},
                     {"", "https://support.example.com", false},
                     {"Contact Support", "/usr/bin/xterm", false}};
        for (const auto& c : cases) {
            QStringList helped;
            // The help callback collects each topic the dialog asks for, in order.
            CAboutDlg dialog({"Standard", "1.2.3", c.Text, c.Link},
                             [&helped](const QString& topic) { helped << topic; });
            QCOMPARE(dialog.SupportLinkLabel()->isVisibleTo(&dialog), c.Shown);
            QVERIFY(dialog.findChild<QLabel*>("AboutEdition")->text() == "Standard");
            QVERIFY(!dialog.findChild<QLabel*>("AboutSystem")->text().isEmpty());
            // The licence button asks for "license" and the batch help link asks for "batch", in
            // that order.
            dialog.LicenseButton()->click();
            emit dialog.findChild<QLabel*>("AboutBatchHelp")->linkActivated("#");
            QCOMPARE(helped, (QStringList{"license", "batch"}));
        }
    }

    // The About box of a copy whose installer names no edition, opened from the ribbon: no
    // empty edition row, and the system's version as the system writes it.
    void AboutShowsNoEmptyEditionAndTheSystemVersionWhole() {
        WindowFixture fixture(NoRuns());
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, {}});
        // The expected text is the first three parts of the kernel version. For a kernel
        // "10.0.19045" that is "10.0.19045" whole.
        const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
        const QString expected = QStringLiteral("%1.%2.%3")
                                     .arg(kernel.majorVersion())
                                     .arg(kernel.minorVersion())
                                     .arg(kernel.microVersion());
        // Writes the edition to the system settings before each About: first empty, then
        // "Standard".
        for (const char* edition : {"", "Standard"}) {
            QSettings(fixture.Window().SettingsPaths().System, QSettings::IniFormat)
                .setValue("Edition", edition);
            bool editionShown = false;
            QString systemVersion;
            // Armed before RunCommand, because the About box's exec() blocks until the dialog is
            // closed.
            WhenModalOpens([&](QDialog& dialog) {
                editionShown = dialog.findChild<QLabel*>("AboutEdition")->isVisible();
                systemVersion = dialog.findChild<QLabel*>("AboutSystemVersion")->text();
                dialog.reject();
            });
            fixture.Window().RunCommand(cmd::About);
            // The edition row is visible only when the edition is not empty.
            QCOMPARE(editionShown, *edition != 0);
            QCOMPARE(systemVersion, expected);
        }
    }

    // Support, enquiry and knowledge-base links that no browser opens are given to the user,
    // with their address; a link the installation does not set, or sets to no web address, is
    // named as such, in the language shown; an opened one says nothing.
    void ALinkNoBrowserOpensIsShownWithItsAddress() {
        WindowFixture fixture(NoRuns());
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, {}});
        {
            QSettings system(fixture.Window().SettingsPaths().System, QSettings::IniFormat);
            // Only the EN, DE and JP groups get links: the same web address for support, and a
            // program path as the knowledge-base link. No group sets an enquiry link.
            for (const char* group : {"EN", "DE", "JP"}) {
                system.setValue(QStringLiteral("%1/SupLink").arg(group),
                                "https://support.example.com/en");
                system.setValue(QStringLiteral("%1/KB").arg(group), "/usr/bin/xterm");
            }
        }
        // The offscreen desktop opens no browser.
        QVERIFY(!QDesktopServices::openUrl(QUrl("https://example.com/")));
        // Each case gives a language index, a link command and the exact message the user must
        // get.
        const struct {
            int Language;
            int Command;
            const char* Told;
        } links[] = {
            {0, cmd::Support,
             "No web browser could be opened. The address is:\nhttps://support.example.com/en"},
            {0, cmd::Knowledgebase,
             "The address set for \"Knowledgebase\" is not a web address, so it is not "
             "opened:\n/usr/bin/xterm"},
            {0, cmd::SubmitEnquiry,
             "No web address is set for \"Submit Enquiry\" in the settings of this installation."},
            {2, cmd::SubmitEnquiry,
             "In den Einstellungen dieser Installation ist für „Anfrage senden“ keine Webadresse "
             "festgelegt."},
            {5, cmd::SubmitEnquiry,
             "このインストールの設定には、「お問い合わせ」の Web アドレスが設定されていません。"},
        };
        for (const auto& link : links) {
            // Switches language first and clears earlier messages, so each command must produce
            // exactly one message.
            fixture.Window().RunCommand(cmd::LanguageFirst + link.Language);
            fixture.Asked.clear();
            fixture.Window().RunCommand(link.Command);
            QCOMPARE(fixture.Asked.size(), size_t(1));
            QCOMPARE(fixture.Asked[0].Text, QString::fromUtf8(link.Told));
        }
        // Returns to English before the browser case.
        fixture.Window().RunCommand(cmd::LanguageFirst);
        // A browser that opens: nothing to say.
        UrlRecorder recorder;
        // Routes https links to the recorder, so opening the link succeeds. The handler is unset
        // afterwards so later tests are not affected.
        QDesktopServices::setUrlHandler("https", &recorder, "Open");
        fixture.Asked.clear();
        fixture.Window().RunCommand(cmd::Support);
        QDesktopServices::unsetUrlHandler("https");
        // The support link is opened once, at its set address, and no message is shown.
        QCOMPARE(recorder.Opened, (QList<QUrl>{QUrl("https://support.example.com/en")}));
        QVERIFY(fixture.Asked.empty());
    }

    // The About box's support link that no browser opens gives the user its address.
    void AboutsSupportLinkThatNoBrowserOpensIsShownWithItsAddress() {
        WindowFixture fixture(NoRuns());
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, {}});
        {
            QSettings system(fixture.Window().SettingsPaths().System, QSettings::IniFormat);
            // Sets English support text and a web link, so the About box shows the support link.
            system.setValue("EN/SupText", "Contact Support");
            system.setValue("EN/SupLink", "https://support.example.com/en");
        }
        WhenModalOpens([](QDialog& dialog) {
            QLabel* link = qobject_cast<CAboutDlg*>(&dialog)->SupportLinkLabel();
            // A click on the link's text, as the user gives it.
            const QPoint onText(link->fontMetrics().horizontalAdvance("Contact") / 2,
                                link->height() / 2);
            QTest::mouseClick(link, Qt::LeftButton, {}, onText);
            dialog.reject();
        });
        fixture.Window().RunCommand(cmd::About);
        // With no browser, the click yields one message carrying the link's address.
        QCOMPARE(fixture.Asked.size(), size_t(1));
        QCOMPARE(fixture.Asked[0].Text,
                 AppString(sid::NoBrowserOpened).arg("https://support.example.com/en"));
    }

    void BatchDialogsNameTheirFiles() {
        // The filter is expected with both upper- and lower-case extensions for each file kind.
        QCOMPARE(FileDialogFilter(AppString(sid::BatchOpenFilter)),
                 QStringLiteral("Batch File (*.DAT *.dat);;Input File (*.TXT *.txt)"));
        const struct {
            const char* Chosen;
            int Result;
        } picks[] = {{"/x/jobs.dat", 1}, {"/x/JOBS.TXT", 2}, {"/x/jobs.csv", -1}};
        for (const auto& pick : picks) {
            QStringList startFolders;
            // The browse callback records the folder it is started in and returns the pick.
            CSelectBatchDlg dialog(
                [&](QWidget*, const QString&, const QString& startFolder) {
                    startFolders << startFolder;
                    return QString(pick.Chosen);
                },
                {});
            // OK stays disabled until a file has been chosen.
            QVERIFY(!dialog.OkButton()->isEnabled());
            dialog.BrowseButton()->click();
            QVERIFY(dialog.OkButton()->isEnabled());
            // First where Create Batch File saves, then where the file chosen before is.
            dialog.BrowseButton()->click();
            // The first browse starts in the Documents folder, the second in "/x", the folder of
            // the earlier pick.
            QCOMPARE(startFolders, (QStringList{CSelectBatchDestDlg::DocumentsFolder(), "/x"}));
            dialog.OkButton()->click();
            QCOMPARE(dialog.Result(), pick.Result);
        }
        const QDateTime now(QDate(2025, 4, 3), QTime(14, 5, 9));
        // The proposed name is the folder plus SplitterBatch_ plus the time as dd-MM-yyyy HH-mm-ss
        // plus _size.dat; 2025-04-03 14:05:09 gives "03-04-2025 14-05-09".
        QCOMPARE(CSelectBatchDestDlg::ProposedPath("/home/u/Documents", now, BatchJobKind::Size),
                 QStringLiteral("/home/u/Documents/SplitterBatch_03-04-2025 14-05-09_size.dat"));
        // A ".dat" extension, in any case, is dropped and "_time.dat" appended. An existing
        // "_time" is not spotted, so "jobs_time.dat" becomes "jobs_time_time.dat".
        QCOMPARE(CSelectBatchDestDlg::ChosenPath("jobs", BatchJobKind::Date),
                 QStringLiteral("jobs_time.dat"));
        QCOMPARE(CSelectBatchDestDlg::ChosenPath("jobs.DAT", BatchJobKind::Date),
                 QStringLiteral("jobs_time.dat"));
        QCOMPARE(CSelectBatchDestDlg::ChosenPath("jobs_time.dat", BatchJobKind::Date),
                 QStringLiteral("jobs_time_time.dat"));
        std::string savePath = "kept";
        // With no job kind, the given save path is left as it was. With the size kind and "/d" as
        // folder, the proposed path is written into it.
        CSelectBatchDestDlg none(savePath, "", BatchJobKind::None, "/d", now, {}, {});
        QCOMPARE(savePath, std::string("kept"));
        CSelectBatchDestDlg size(savePath, "", BatchJobKind::Size, "/d", now, {}, {});
        QCOMPARE(savePath, std::string("/d/SplitterBatch_03-04-2025 14-05-09_size.dat"));
    }

    void SelectBatchFileLoadsTheJobAndRefusesBadFilesWhole() {
        QTemporaryDir dir;
        const QString out = dir.filePath("out");
        QDir().mkpath(out);
        // Creates an empty a.pst so that only that source exists.
        QFile(dir.filePath("a.pst")).open(QIODevice::WriteOnly);
        const QString batch = dir.filePath("jobs.dat");
        // A date batch of two jobs whose second source does not exist.
        QVERIFY(WriteTimeSplitBatchFile(
            batch.toStdString(),
            {Job(dir.filePath("a.pst"), out + "/"), Job(dir.filePath("gone.pst"), out + "/")}));
        const QString badDestination = dir.filePath("bad.dat");
        // A size batch whose only job has a destination folder that does not exist.
        QVERIFY(WriteSizeSplitBatchFile(badDestination.toStdString(),
                                        {Job(dir.filePath("a.pst"), dir.filePath("none/"))}));
        const QString text = dir.filePath("jobs.txt");
        QFile textFile(text);
        QVERIFY(textFile.open(QIODevice::WriteOnly));
        // Input-file lines read source;destination;size;. The second line's size of 4 GB is not an
        // allowed size.
        textFile.write((dir.filePath("a.pst") + ";" + out + ";5;\n" + dir.filePath("b.pst") + ";" +
                        out + ";4;\n")
                           .toUtf8());
        textFile.close();

        WindowFixture fixture(NoRuns());
        QString chosen;
        int kind = -1;
        BatchCommands::Hooks hooks;
        // Stands in for the file dialog: hands back the chosen path and a kind, where 1 is a batch
        // file and 2 an input file.
        hooks.SelectBatch = [&](QString& path) {
            path = chosen;
            return kind;
        };
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, hooks});
        CMainFrame& frame = fixture.Frame();
        FakeBatchForm form;
        form.Frame = &frame;
        // The form must be attached before any batch command, since the commands report to it.
        commands.Batch().SetForm(&form);

        // The comma operator sets both the path and the kind.
        chosen = batch, kind = 1;
        commands.Batch().OnSelectBatchFile();
        QCOMPARE(frame.Job.JobList.size(), size_t(2));
        QVERIFY(frame.Files.BatchLoaded);
        QVERIFY(frame.Files.LoadedBatchSplitKind == BatchSplitKind::Date);
        QCOMPARE(frame.Job.Mode, SplitMode::Date);
        QVERIFY(frame.Job.MultiPstMode);
        // Both jobs are loaded, but only one has a source on disk.
        QCOMPARE(form.Filled, 1);  // only the file that exists is listed
        QVERIFY(form.Layout);
        QVERIFY(fixture.Asked.empty());

        // Files in the list: No leaves everything as it is.
        fixture.Answers = {2};
        chosen = badDestination;
        commands.Batch().OnSelectBatchFile();
        QCOMPARE(fixture.Asked.back().Text, AppString(sid::ClearFilesQuestion));
        QCOMPARE(frame.Job.JobList.size(), size_t(2));
        QCOMPARE(frame.Files.BatchFilePath, batch.toStdString());

        // Yes, and a destination that does not exist: nothing of the file is loaded, and the
        // user learns which record and folder.
        fixture.Answers = {1};
        commands.Batch().OnSelectBatchFile();
        // The refusal names the first bad record, its field and the folder, after the standard
        // invalid-file text.
        QCOMPARE(fixture.Asked.back().Text, AppString(sid::InvalidBatchFile) +
                                                "\n\nRecord 1, destination folder: the folder \"" +
                                                dir.filePath("none/") +
                                                "\" does not exist or cannot be entered.");
        // The list was cleared on Yes and the refused file adds nothing, so both the job list and
        // the form are empty.
        QVERIFY(frame.Job.JobList.empty());
        QCOMPARE(form.Rows, 0);

        // A text whose second record is bad: the first loads, and the user is told.
        chosen = text, kind = 2;
        commands.Batch().OnSelectBatchFile();
        QCOMPARE(frame.Job.JobList.size(), size_t(1));
        QCOMPARE(frame.Job.Mode, SplitMode::Size);
        QCOMPARE(
            fixture.Asked.back().Text,
            AppString(sid::OneRecordLeftOut).arg(2) +
                "\n\nRecord 2, split size: 4 GB is not one of the sizes 1, 2, 5, 7 and 10 GB.");

        // The grid's re-read keeps every entry selected and asks nothing.
        const size_t asked = fixture.Asked.size();
        // The re-read follows the stored kind and path. Here it loads the file the select command
        // refused, with its single entry selected and no message.
        frame.Files.BatchFileKind = BatchSourceKind::BatchFile;
        frame.Files.BatchFilePath = badDestination.toStdString();
        commands.Batch().LoadBatchFile();
        QCOMPARE(frame.Job.JobList.size(), size_t(1));
        QVERIFY(frame.Job.JobList.front().Selected);
        QCOMPARE(fixture.Asked.size(), asked);
    }

    void CreateBatchFileWritesTheGridAsABatch() {
        QTemporaryDir dir;
        WindowFixture fixture(NoRuns());
        std::string target = dir.filePath("jobs_time.dat").toStdString();
        BatchCommands::Hooks hooks;
        hooks.Now = [] { return QDateTime(QDate(2025, 4, 3), QTime(14, 5, 9)); };
        // Saving hands back the target path, and it succeeds only for date batches.
        hooks.SaveBatch = [&](std::string& savePath, BatchJobKind kind) {
            savePath = target;
            return kind == BatchJobKind::Date;
        };
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, hooks});
        CMainFrame& frame = fixture.Frame();
        FakeBatchForm form;
        form.Frame = &frame;
        form.Grid = {Job("/d/a.pst", "/o/"), Job("/d/b.pst", "/o/"), Job("/d/c.pst", "/o/")};
        commands.Batch().SetForm(&form);

        // Outside multiple-PST mode the command writes nothing.
        commands.Batch().OnCreateBatchFile();  // not in multiple-PST mode: nothing
        QVERIFY(!QFile::exists(QString::fromStdString(target)));
        frame.Job.MultiPstMode = true;
        frame.Job.Mode = SplitMode::Date;
        commands.Batch().OnCreateBatchFile();
        // After writing, the job list is emptied and JobCount keeps the grid's three jobs.
        QCOMPARE(fixture.Asked.back().Text, AppString(sid::BatchCreated));
        QVERIFY(frame.Job.JobList.empty());
        QCOMPARE(frame.Job.JobCount, 3);
        // Reads the file back with the batch reader, to check what was written.
        const BatchReadResult written = ReadBatchFile(target, 1252, 0);
        QVERIFY(!written.Refusal);
        QCOMPARE(written.Kind, BatchSplitKind::Date);
        QCOMPARE(written.Entries.size(), size_t(3));
        // Entries are numbered from 1, so the third one is 3. Start times come from the grid's
        // jobs.
        QCOMPARE(written.Entries[2].Index, 3);
        QCOMPARE(written.Entries[2].StartTime, 1612051200);
        QCOMPARE(written.Entries[0].State, JobEntryState::New);

        // A file that cannot be written: the user is told which and the system's reason.
        target = dir.filePath("missing/jobs_time.dat").toStdString();
        commands.Batch().OnCreateBatchFile();
        QCOMPARE(fixture.Asked.back().Text,
                 AppString(sid::BatchNotWritten)
                     .arg(QString::fromStdString(target), "No such file or directory"));
        QCOMPARE(fixture.Asked.back().Kind, MessageBoxKind::Stop);
    }

    // Help asked for from a modal dialog opens where the user can use it at once: a click on
    // the viewer's Contents, sent through the window system as a mouse click is, reaches it.
    void HelpFromADialogIsUsableOverIt() {
        WindowFixture fixture(NoRuns());
        ShellCommands commands(fixture.Window(), {PELMORA_CATALOG_DIR, {}});
        fixture.Window().show();
        // About opens help through its licence button, and Select Batch File through its help link
        // label.
        const struct {
            int Command;
            const char* Link;  // the help link of the dialog, or its licence button
            const char* Page;
        } cases[] = {{cmd::About, nullptr, "license"},
                     {cmd::SelectBatchFile, "BatchHelpLink", "batch"}};
        for (const auto& c : cases) {
            QUrl shown;
            QUrl afterClick;
            WhenModalOpens([&](QDialog& dialog) {
                if (c.Link == nullptr)
                    qobject_cast<CAboutDlg*>(&dialog)->LicenseButton()->click();
                else
                    emit dialog.findChild<QLabel*>(c.Link)->linkActivated("#");
                HelpViewer* viewer = ShownHelpViewer();
                QVERIFY(viewer != nullptr);
                shown = viewer->Browser()->source();
                auto* contents = viewer->findChild<QPushButton*>("HelpContents");
                // Sends the click to the viewer's window handle so it passes through the window
                // system. The point is the Contents button's centre mapped into the viewer.
                QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {},
                                  contents->mapTo(viewer, contents->rect().center()));
                afterClick = viewer->Browser()->source();
                dialog.reject();
            });
            fixture.Window().RunCommand(c.Command);
            QCOMPARE(shown, HelpPage(0, c.Page));
            QCOMPARE(afterClick, HelpPage(0, "index"));
            // Once the dialog is closed, no modal widget is left open.
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
        }
    }
};

// Runs every test slot of this class. QTest::qExec returns 0 when all pass.
int RunShellCommandsTest(int argc, char** argv) {
    ShellCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pelmora::test

#include "ShellCommandsTest.moc"
