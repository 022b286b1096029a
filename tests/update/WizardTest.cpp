// The wizard pages driven as a user would, against the loopback server.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include "LoopbackServer.h"
#include "UpdateTests.h"
#include "update/AutoUpdater.h"
#include "update/UpdateHost.h"
#include "update/UpdateStrings.h"
#include "update/UpdateWizard.h"

namespace pelmora::update::test {
namespace {

const QString kListPath = QStringLiteral("/upgrade/pelmora/pelmora.txt");
const QString kInstallerName = QStringLiteral("pelmora-5.1.0.3.deb");
// 200000 bytes: the installer every Scenario serves unless a test serves another.
const QByteArray kInstaller(200000, 'i');

// A host whose answers the tests set and whose calls they count.
class FakeHost : public UpdateHost {
  public:
    explicit FakeHost(const QUrl& updateAddress) : address(updateAddress) {}
    QString InstalledVersion() const override { return installed; }
    QString ExeName() const override { return QStringLiteral("pelmora"); }
    QUrl UpdateAddress() const override { return address; }
    QUrl WhatsNewLink() const override { return QUrl(QStringLiteral("https://example.org/new")); }
    bool AutoUpdate() const override { return autoUpdate; }
    void SetAutoUpdate(bool on) override { autoUpdate = on; }
    // Each question is counted and its text kept, so a test can check both how often and what was
    // asked.
    bool AskYesNo(QWidget*, const QString&, const QString& text) override {
        ++asked;
        lastQuestion = text;
        return answer;
    }

    QString installed = QStringLiteral("5.1.0.0");
    QUrl address;
    bool autoUpdate = true;
    int asked = 0;
    bool answer = true;
    QString lastQuestion;
};

// A server listing one update whose installer is served as given; the list gives the
// installer's length when listedSize is set.
struct Scenario {
    explicit Scenario(const Response& installer,
                      const QByteArray& listedSha = Sha256Hex(kInstaller),
                      const QByteArray& listedSize = {})
        : host(server.Url(QStringLiteral("/"))) {
        // Example: listedSize "199999" makes " 199999", the list's fourth field.
        const QByteArray size = listedSize.isEmpty() ? QByteArray() : ' ' + listedSize;
        server.Serve(kListPath, {200, "5.1.0.3 " + kInstallerName.toLatin1() + ' ' + listedSha +
                                          size + "\r\n"});
        server.Serve(QStringLiteral("/upgrade/pelmora/") + kInstallerName, installer);
        updater.AllowLoopbackHttp = true;
    }
    LoopbackServer server;
    FakeHost host;
    CAutoUpdater updater;
};

// The sheet must hold a QLabel with that object name, or this dereferences null.
QString TextOf(const QWidget& sheet, const char* name) {
    return sheet.findChild<QLabel*>(QLatin1String(name))->text();
}

// A click on a check box where the user clicks it: on its box, which the style places.
void ClickBox(QCheckBox* box) {
    // The indicator's rectangle depends on the style, so a click at the widget's centre could miss
    // the box.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect where = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, where.center());
}

// A button of a hidden sheet is never visible, so the sheet must be shown.
bool Shows(const QWizard& sheet, QWizard::WizardButton which) {
    return sheet.button(which)->isVisible();
}

// Waits for the first page's result and presses Next.
void GoToDownload(CUpdatePropertySheet& sheet) {
    sheet.show();
    // Next is enabled only once the check has found an update.
    QTRY_VERIFY_WITH_TIMEOUT(sheet.button(QWizard::NextButton)->isEnabled(), kEventWaitMs);
    QTest::mouseClick(sheet.button(QWizard::NextButton), Qt::LeftButton);
    // Page 1 is the download page.
    QCOMPARE(sheet.currentId(), 1);
}

}  // namespace

void UpdateTests::wizardUpdateDownloadedAndOffered() {
    Scenario scenario({200, kInstaller});
    CUpdatePropertySheet sheet(scenario.updater, scenario.host);
    sheet.show();
    // The check runs on its own as soon as the sheet is shown.
    QTRY_COMPARE_WITH_TIMEOUT(
        TextOf(sheet, "statusText"),
        QStringLiteral("A new update 5.1.0.3 is available. Click Next to proceed further."),
        kEventWaitMs);
    QVERIFY(Shows(sheet, QWizard::NextButton) && Shows(sheet, QWizard::CancelButton));
    QVERIFY(!Shows(sheet, QWizard::BackButton));
    QVERIFY(sheet.findChild<QLabel*>(QStringLiteral("whatsNewLink"))->isVisible());

    // The start-up choice is stored when the user goes on.
    auto* atStartup = sheet.findChild<QCheckBox*>(QStringLiteral("checkAtStartup"));
    QVERIFY(atStartup->isChecked());
    // The box is unticked by a real click, and the choice reaches the host when Next is pressed.
    ClickBox(atStartup);
    QVERIFY(!atStartup->isChecked());
    QTest::mouseClick(sheet.button(QWizard::NextButton), Qt::LeftButton);
    QCOMPARE(scenario.host.autoUpdate, false);
    // While downloading, only Cancel is offered.
    QVERIFY(Shows(sheet, QWizard::CancelButton) && !Shows(sheet, QWizard::NextButton));
    // Finish replaces every other button once the download has been checked.
    QTRY_VERIFY_WITH_TIMEOUT(Shows(sheet, QWizard::FinishButton), kEventWaitMs);
    QVERIFY(!Shows(sheet, QWizard::CancelButton) && !Shows(sheet, QWizard::BackButton) &&
            !Shows(sheet, QWizard::NextButton));
    QCOMPARE(TextOf(sheet, "downloadStatus"), QStringLiteral("Updates downloaded successfully"));
    QTest::mouseClick(sheet.button(QWizard::FinishButton), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QVERIFY(!sheet.Cancelled());
    // The kept file bears the name from the list.
    QCOMPARE(QFileInfo(sheet.DownloadedInstallerPath()).fileName(), kInstallerName);
    QCOMPARE(DownloadedFiles(), QStringList{kInstallerName});
}

// Cancel, at once or after the check found an update or nothing, leaves the start-up choice as
// it was, whichever way the box was clicked.
void UpdateTests::wizardCancelKeepsTheStartUpChoice_data() {
    // before is the host's stored choice; the row name gives what the click does. Example:
    // "ticked, update listed" starts at false, and the click ticks the box.
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("listed");
    QTest::newRow("ticked, update listed") << false << true;
    QTest::newRow("unticked, update listed") << true << true;
    QTest::newRow("ticked, nothing newer") << false << false;
}

void UpdateTests::wizardCancelKeepsTheStartUpChoice() {
    QFETCH(bool, before);
    QFETCH(bool, listed);
    Scenario scenario({200, kInstaller});
    // An empty list: nothing newer is named.
    if (!listed) scenario.server.Serve(kListPath, {200, {}});
    scenario.host.autoUpdate = before;
    CUpdatePropertySheet sheet(scenario.updater, scenario.host);
    sheet.show();
    // Waits until the check's answer, whatever it is, replaces the searching text.
    QTRY_VERIFY_WITH_TIMEOUT(TextOf(sheet, "statusText") != AppString(kSearching), kEventWaitMs);
    auto* atStartup = sheet.findChild<QCheckBox*>(QStringLiteral("checkAtStartup"));
    QCOMPARE(atStartup->isChecked(), before);
    ClickBox(atStartup);
    QCOMPARE(atStartup->isChecked(), !before);
    QTest::mouseClick(sheet.button(QWizard::CancelButton), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    // Cancel throws away the click: the host keeps its value.
    QCOMPARE(scenario.host.autoUpdate, before);
}

// When nothing is offered, Close ends the wizard with the start-up choice as the user left it;
// nothing counts as cancelled and nothing is to be installed.
void UpdateTests::wizardCloseStoresTheStartUpChoice_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<Response>("list");
    // The click unticks the box, so Close must store false.
    QTest::newRow("unticked, nothing newer") << true << Response{200, {}};
    QTest::newRow("ticked, list unreadable") << false << Response{404, {}};
}

void UpdateTests::wizardCloseStoresTheStartUpChoice() {
    QFETCH(bool, before);
    QFETCH(Response, list);
    Scenario scenario({200, kInstaller});
    scenario.server.Serve(kListPath, list);
    scenario.host.autoUpdate = before;
    CUpdatePropertySheet sheet(scenario.updater, scenario.host);
    sheet.show();
    // Close is CustomButton1, shown only when there is nothing to download.
    QTRY_VERIFY_WITH_TIMEOUT(Shows(sheet, QWizard::CustomButton1), kEventWaitMs);
    QCOMPARE(sheet.button(QWizard::CustomButton1)->text(), QStringLiteral("Close"));
    QVERIFY(Shows(sheet, QWizard::CancelButton) && !Shows(sheet, QWizard::NextButton));
    ClickBox(sheet.findChild<QCheckBox*>(QStringLiteral("checkAtStartup")));
    QTest::mouseClick(sheet.button(QWizard::CustomButton1), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    // The click flipped the choice, and Close stores it.
    QCOMPARE(scenario.host.autoUpdate, !before);
    QVERIFY(!sheet.Cancelled());
    QVERIFY(sheet.DownloadedInstallerPath().isEmpty());
}

void UpdateTests::wizardShowsFailuresAsFailures_data() {
    QTest::addColumn<Response>("list");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("addressKnown");
    QTest::addColumn<QString>("text");
    const QString reinstall = QStringLiteral(
        "The installed version or the update address is not known, so updates cannot be looked "
        "for. Please reinstall the application.");
    QTest::newRow("404")
        << Response{404, {}} << "5.1.0.0" << true
        << "The list of updates could not be read from the server. Please try later.";
    // 100 bytes announced, 13 sent, then the server closes: a list cut short counts as unreadable,
    // like a 404.
    QTest::newRow("cut list")
        << Response{200, "5.1.0.3 a.deb", 100} << "5.1.0.0" << true
        << "The list of updates could not be read from the server. Please try later.";
    QTest::newRow("nothing newer")
        << Response{200, {}} << "5.1.0.0" << true << "This application is updated.";
    // An unknown installed version gives the reinstall text even when the address is known.
    QTest::newRow("no installed version") << Response{200, {}} << "" << true << reinstall;
    QTest::newRow("neither version nor address") << Response{200, {}} << "" << false << reinstall;
    // A build from source knows its version but names no update server: it is not broken.
    QTest::newRow("no update address")
        << Response{200, {}} << " 0.1.0" << false
        << "This copy of Pelmora (version 0.1.0) names no update address, so updates cannot be "
           "looked for here. A copy built from source is updated by building a newer source.";
}

void UpdateTests::wizardShowsFailuresAsFailures() {
    QFETCH(Response, list);
    Scenario scenario({200, kInstaller});
    scenario.server.Serve(kListPath, list);
    QFETCH(QString, installed);
    scenario.host.installed = installed;
    QFETCH(bool, addressKnown);
    // An empty QUrl is an unknown update address.
    if (!addressKnown) scenario.host.address = QUrl();
    CUpdatePropertySheet sheet(scenario.updater, scenario.host);
    sheet.show();
    // A failed or empty check never shows Next.
    QTRY_VERIFY_WITH_TIMEOUT(!Shows(sheet, QWizard::NextButton), kEventWaitMs);
    QTEST(TextOf(sheet, "statusText"), "text");
    QVERIFY(Shows(sheet, QWizard::CancelButton));
    QVERIFY(!sheet.findChild<QLabel*>(QStringLiteral("whatsNewLink"))->isVisible());
    QTest::mouseClick(sheet.button(QWizard::CancelButton), Qt::LeftButton);
    // Cancel on a failure page counts as cancelled, unlike Cancel before a download starts.
    QVERIFY(sheet.Cancelled());
    QVERIFY(sheet.DownloadedInstallerPath().isEmpty());
}

void UpdateTests::wizardDamagedDownloadIsNotOffered() {
    {
        // The listed checksum is another file's, so the whole download fails its check and nothing
        // is kept.
        Scenario scenario({200, kInstaller}, Sha256Hex("another file"));
        CUpdatePropertySheet sheet(scenario.updater, scenario.host);
        GoToDownload(sheet);
        QTRY_VERIFY_WITH_TIMEOUT(Shows(sheet, QWizard::FinishButton), kEventWaitMs);
        QVERIFY(!Shows(sheet, QWizard::CancelButton));
        QVERIFY(TextOf(sheet, "downloadStatus").contains(QStringLiteral("checksum")));
        QTest::mouseClick(sheet.button(QWizard::FinishButton), Qt::LeftButton);
        QVERIFY(sheet.DownloadedInstallerPath().isEmpty());
        QCOMPARE(DownloadedFiles(), QStringList());
    }
    // The length the list gives is the download's cap: a server announcing more is refused
    // before anything is kept.
    Scenario scenario({200, kInstaller}, Sha256Hex(kInstaller),
                      QByteArray::number(kInstaller.size() - 1));
    CUpdatePropertySheet sheet(scenario.updater, scenario.host);
    GoToDownload(sheet);
    QTRY_VERIFY_WITH_TIMEOUT(Shows(sheet, QWizard::FinishButton), kEventWaitMs);
    QTest::mouseClick(sheet.button(QWizard::FinishButton), Qt::LeftButton);
    QVERIFY(sheet.DownloadedInstallerPath().isEmpty());
    QCOMPARE(DownloadedFiles(), QStringList());
}

void UpdateTests::wizardCancelDuringDownloadAsksFirst() {
    // 2000-byte chunks every 50 ms: 100 chunks, about 5 s, long enough to press Cancel in the
    // middle.
    Scenario scenario({200, kInstaller, -1, 2000, 50});
    CUpdatePropertySheet sheet(scenario.updater, scenario.host);
    GoToDownload(sheet);
    // A shown elapsed time means the download is running.
    QTRY_VERIFY_WITH_TIMEOUT(!TextOf(sheet, "elapsedText").isEmpty(), kEventWaitMs);

    // With a no, the wizard stays open and the question was asked once.
    scenario.host.answer = false;
    QTest::mouseClick(sheet.button(QWizard::CancelButton), Qt::LeftButton);
    QCOMPARE(scenario.host.asked, 1);
    QVERIFY(
        scenario.host.lastQuestion.startsWith(QStringLiteral("This process can not be resumed")));
    QVERIFY(sheet.isVisible());

    scenario.host.answer = true;
    // With a yes, the wizard closes as cancelled.
    QTest::mouseClick(sheet.button(QWizard::CancelButton), Qt::LeftButton);
    QCOMPARE(scenario.host.asked, 2);
    QVERIFY(!sheet.isVisible());
    QVERIFY(sheet.Cancelled());
    // The partial file may be removed only after the sheet closes, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(DownloadedFiles(), QStringList(), kEventWaitMs);
}

void UpdateTests::wizardCancelBeforeDownloadStartsAsksNothing() {
    Scenario scenario({200, kInstaller});
    CUpdatePropertySheet sheet(scenario.updater, scenario.host);
    GoToDownload(sheet);
    // The download starts only when this timer runs out after Next.
    const auto* start = sheet.findChild<QTimer*>(QStringLiteral("downloadStart"));
    QVERIFY(start != nullptr && start->isActive());
    QTest::mouseClick(sheet.button(QWizard::CancelButton), Qt::LeftButton);
    QCOMPARE(scenario.host.asked, 0);
    QVERIFY(!sheet.isVisible());
    QVERIFY(!sheet.Cancelled());
    // The download would start when this timer runs out: stopped, it never does.
    QVERIFY(!start->isActive());
    // Only the list request reached the server.
    QCOMPARE(scenario.server.Requests(), 1);
    QCOMPARE(DownloadedFiles(), QStringList());
}

void UpdateTests::startupCheckOpensWizardOnlyForNews() {
    Scenario scenario({200, kInstaller});
    QWidget window;
    int outcomes = 0;
    bool cancelled = false;
    // Called once per wizard outcome; outcomes stays 0 when no wizard ends.
    const auto finished = [&](const UpdateWizardOutcome& outcome) {
        ++outcomes;
        cancelled = outcome.cancelled;
    };
    // Every wizard that opens is counted and cancelled as soon as its check has found the
    // update.
    int wizardsSeen = 0;
    QTimer closer;
    // Polls every 20 ms and cancels a visible wizard once its Next is enabled, that is, once its
    // check has found the update.
    connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            auto* sheet = qobject_cast<CUpdatePropertySheet*>(shown);
            if (sheet == nullptr || !sheet->isVisible() ||
                !sheet->button(QWizard::NextButton)->isEnabled()) {
                continue;
            }
            ++wizardsSeen;
            sheet->button(QWizard::CancelButton)->click();
        }
    });
    closer.start(20);
    QSignalSpy checks(&scenario.updater, &CAutoUpdater::CheckFinished);
    // A wizard would open from a zero-time timer after the check's answer: past that point.
    const auto settle = [] {
        // One pass of the event loop: the zero-time timer quits it only after events already
        // posted have run.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    };

    // Switched off: the server is not even asked.
    scenario.host.autoUpdate = false;
    CheckForUpdateAtStartup(scenario.updater, scenario.host, &window, finished);
    settle();
    // No check finished and no request was made.
    QCOMPARE(checks.count(), 0);
    QCOMPARE(scenario.server.Requests(), 0);

    // Nothing newer: no wizard.
    scenario.host.autoUpdate = true;
    // The installed version equals the listed one, so nothing is newer.
    scenario.host.installed = QStringLiteral("5.1.0.3");
    CheckForUpdateAtStartup(scenario.updater, scenario.host, &window, finished);
    QVERIFY(checks.wait(kEventWaitMs));
    settle();
    QCOMPARE(outcomes, 0);
    QCOMPARE(wizardsSeen, 0);

    // A check started while the start-up check runs (the wizard opened by hand) drops it: the
    // update that check finds is not the start-up check's, and opens no second wizard.
    scenario.host.installed = QStringLiteral("5.1.0.0");
    CheckForUpdateAtStartup(scenario.updater, scenario.host, &window, finished);
    // A second check started on the same updater while the start-up check runs.
    scenario.updater.CheckForUpdate(scenario.server.Url(kListPath), scenario.host.installed);
    QVERIFY(checks.wait(kEventWaitMs));
    // The check itself did find the listed update.
    QCOMPARE(checks.last().at(0).toInt(), int{kUpdateListed});
    settle();
    QCOMPARE(outcomes, 0);
    QCOMPARE(wizardsSeen, 0);

    // An update: the wizard opens once; cancelling it ends the start-up check.
    CheckForUpdateAtStartup(scenario.updater, scenario.host, &window, finished);
    // The wizard opens, the closer cancels it, and the outcome says cancelled.
    QTRY_COMPARE_WITH_TIMEOUT(outcomes, 1, kEventWaitMs);
    QVERIFY(cancelled);
    QCOMPARE(wizardsSeen, 1);
    settle();
    // The event loop runs once more, and no second outcome follows.
    QCOMPARE(outcomes, 1);
}

}  // namespace pelmora::update::test
