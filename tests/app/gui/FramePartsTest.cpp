// The frame's parts one by one: command rules, settings, single instance, message box,
// ribbon, log report and error log.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>

#include "app/AppSettings.h"
#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/LogReport.h"
#include "app/MessageDialog.h"
#include "app/RibbonBar.h"
#include "app/SingleInstance.h"
#include "platform/RunFolders.h"
#include "state/ErrorLog.h"

namespace pelmora::test {
namespace {

// Gives the whole file's bytes, or an empty array when the file cannot be opened, so a missing
// file shows up as a content mismatch in the comparisons that use it.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next modal box with a key, or closes it.
void WhenBoxOpens(std::function<void(QDialog&)> act) {
    // The zero-delay timer fires only once the event loop turns, so this must be called just
    // before the call that opens the box and blocks in its loop, as MessageBoxAnswers does before
    // Ask; QTRY_VERIFY then polls until a modal widget is active before the action gets it as a
    // QDialog.
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        act(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
    });
}

}  // namespace

// QTest::qExec runs each private slot as one test; a slot ending in _data fills the table of rows
// that its namesake slot reads with QFETCH, once per row.
class FramePartsTest : public QObject {
    Q_OBJECT
  private slots:
    // Rows: busy, file rows, log text, multiple-PST mode -> the commands that must be on.
    void CommandStatesFollowTheFrame_data() {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("logEmpty");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QList<int>>("enabled");
        // always holds the commands every row expects on, busy or not; idle holds those expected
        // on only while no run is busy, so neither busy row includes them.
        const QList<int> always{cmd::Options, cmd::StyleButton, cmd::LanguageButton};
        const QList<int> idle{cmd::AddPst,
                              cmd::Home,
                              cmd::SelectBatchFile,
                              cmd::UpdateWizard,
                              cmd::SubmitEnquiry,
                              cmd::Knowledgebase,
                              cmd::HelpTopics,
                              cmd::About,
                              cmd::FindPst,
                              cmd::Support,
                              32847,
                              32849,
                              32889,
                              32890,
                              32891,
                              32892,
                              32893,
                              32894};
        // Each row's expected list is the union of groups: "idle, files" with 2 rows adds
        // ClearFileLists and SplitPstFile, "idle, multi" also adds CreateBatchFile, and LogReport
        // appears only in the idle row whose log text is not empty.
        QTest::newRow("idle, empty") << false << 0 << true << false << (always + idle);
        QTest::newRow("idle, files")
            << false << 2 << true << false
            << (always + idle + QList<int>{cmd::ClearFileLists, cmd::SplitPstFile});
        QTest::newRow("idle, log")
            << false << 0 << false << false << (always + idle + QList<int>{cmd::LogReport});
        QTest::newRow("idle, multi")
            << false << 3 << true << true
            << (always + idle +
                QList<int>{cmd::ClearFileLists, cmd::SplitPstFile, cmd::CreateBatchFile});
        // While busy, only the always group, Stop and, with file rows, ClearFileLists stay on,
        // even though the log is not empty and multi mode is set; LogReport and CreateBatchFile
        // must be off.
        QTest::newRow("busy, files, log, multi")
            << true << 3 << false << true << (always + QList<int>{cmd::Stop, cmd::ClearFileLists});
        QTest::newRow("busy, empty")
            << true << 0 << true << false << (always + QList<int>{cmd::Stop});
    }
    void CommandStatesFollowTheFrame() {
        QFETCH(bool, busy);
        QFETCH(int, rows);
        QFETCH(bool, logEmpty);
        QFETCH(bool, multi);
        QFETCH(QList<int>, enabled);
        CommandInputs in;
        in.Busy = busy;
        in.FileRows = rows;
        in.LogTextEmpty = logEmpty;
        in.MultiPstMode = multi;
        // Checks every command that ComputeCommandStates returns, in both directions: an enabled
        // command missing from the list fails, and so does a disabled one that is listed. A listed
        // command absent from the result is not checked. The failure message is the command
        // number.
        for (const auto& [command, state] : ComputeCommandStates(in)) {
            QVERIFY2(state.Enabled == enabled.contains(command),
                     qPrintable(QString::number(command)));
        }
    }

    void RadioMarksFollowLanguageAndStyle() {
        CommandInputs in;
        // With default inputs the 32889 entry carries the mark and neither 32847 nor 32849 does.
        auto states = ComputeCommandStates(in);
        QVERIFY(states[32889].Checked);
        QVERIFY(!states[32847].Checked && !states[32849].Checked);  // 32831: none marked
        // Each radio group keeps one mark: choosing 32849 as the look and 32894 as the language
        // must clear 32847 and the default 32889.
        in.ApplicationLook = 32849;
        in.LanguageCommandId = 32894;
        states = ComputeCommandStates(in);
        QVERIFY(states[32849].Checked && !states[32847].Checked);
        QVERIFY(states[32894].Checked && !states[32889].Checked);
    }

    void SettingsTakeDefaultsForMissingAndOddValues() {
        // Both INI files sit in a fresh temporary folder, so the first load finds neither file and
        // must give the defaults checked next.
        QTemporaryDir dir;
        const SettingsFiles files{dir.filePath("system.ini"), dir.filePath("user.ini")};
        AppSettings missing = LoadSettings(files);
        QCOMPARE(missing.LanguageIndex, 0);
        QCOMPARE(missing.HelpMode, 0);
        QCOMPARE(missing.AutoUpdate, false);
        QCOMPARE(missing.ApplicationLook, 32831);
        QVERIFY(missing.Path.isEmpty() && missing.ExePath64Bit.isEmpty());
        {
            // The QSettings objects live only inside this block, so their destructors write both
            // files before LoadSettings reads them again.
            QSettings user(files.User, QSettings::IniFormat);
            // LanguageType 7, HelpType 3 and the text "yes" are values the loader must reject,
            // giving 0, 0 and false below, while ApplicationLook 32849 and ExePath64Bit are kept.
            user.setValue("LanguageType", 7);
            user.setValue("HelpType", 3);
            user.setValue("AutoUpdate", "yes");
            user.setValue("Settings/ApplicationLook", 32849);
            QSettings system(files.System, QSettings::IniFormat);
            system.setValue("ExePath64Bit", "/opt/pelmora");
            system.setValue("DE/SupLink", "https://support.example/de");
        }
        AppSettings odd = LoadSettings(files);
        QCOMPARE(odd.LanguageIndex, 0);
        QCOMPARE(odd.HelpMode, 0);
        QCOMPARE(odd.AutoUpdate, false);
        QCOMPARE(odd.ApplicationLook, 32849);
        QCOMPARE(odd.ExePath64Bit, QString("/opt/pelmora"));
        // LanguageValue reads a key from the group of a language index: index 2 reads the "DE"
        // group of the system file, and index 9 gives the "EN" group.
        QCOMPARE(LanguageValue(files, 2, "SupLink"), QString("https://support.example/de"));
        QCOMPARE(LanguageGroup(9), QString("EN"));
        // Saving and loading again checks that the writers use the keys LoadSettings reads:
        // LanguageIndex 2 and AutoUpdate true come back.
        SaveLanguageType(files, 2);
        SaveAutoUpdate(files, true);
        AppSettings saved = LoadSettings(files);
        QCOMPARE(saved.LanguageIndex, 2);
        QCOMPARE(saved.AutoUpdate, true);
    }

    void OneInstancePerUserAndAStaleLockIsTakenOver() {
        QTemporaryDir dir;
        const QString lock = dir.filePath("pelmora.lock");
        {
            // Two objects on one lock file act as two starts: the second is refused while the
            // first holds the lock and succeeds once it is released.
            SingleInstance first(lock);
            SingleInstance second(lock);
            QVERIFY(first.Acquire());
            QVERIFY(!second.Acquire());
            first.Release();
            QVERIFY(second.Acquire());
        }
        // A lock left by a process that crashed: its process id runs no longer.
        QFile stale(lock);
        // The lines hold a process id, the program name and this machine's host name; Acquire must
        // take the lock over although the file already exists.
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("2147480000\npelmora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        SingleInstance next(lock);
        QVERIFY(next.Acquire());
        // SecondInstanceMessage picks its text by language index: 2 gives the German sentence, 5 a
        // Japanese one, and 7 the same text as AppString(sid::AnotherInstance).
        QCOMPARE(SecondInstanceMessage(2),
                 QString::fromUtf8("Ein anderer Vorgang dieser Anwendung läuft bereits."));
        QVERIFY(SecondInstanceMessage(5).startsWith(QString::fromUtf8("このアプリケーション")));
        QCOMPARE(SecondInstanceMessage(7), AppString(sid::AnotherInstance));
    }

    // The program started a second time shows its warning until it is closed, or until a stop
    // signal ends it as it ends the first instance's window.
    void SecondStartEndsOnAStopSignal() {
        QTemporaryDir dir;
        // The folder is made owner-only and the first instance holds its lock there; the child
        // then gets the same folder as XDG_RUNTIME_DIR, so its start meets the held lock.
        QVERIFY(QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        SingleInstance first(dir.filePath("pelmora.lock"));
        QVERIFY(first.Acquire());
        // Each pass starts a fresh child and ends it with one of the two signals; both must give a
        // normal exit with code 0.
        for (int signal : {SIGTERM, SIGINT}) {
            QProcess second;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("XDG_RUNTIME_DIR", dir.path());
            // Config and cache also point into the temporary folder, and the offscreen platform
            // lets the child show its warning without a display.
            environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
            environment.insert("XDG_CACHE_HOME", dir.filePath("cache"));
            environment.insert("QT_QPA_PLATFORM", "offscreen");
            second.setProcessEnvironment(environment);
            second.start(QStringLiteral(PELMORA_PROGRAM_DIR "/pelmora"), {});
            QVERIFY(second.waitForStarted());
            // The signal is sent once the program catches it; before that it would end the
            // process whatever the program did with it.
            const QString status = QStringLiteral("/proc/%1/status").arg(second.processId());
            // SigCgt in /proc/<pid>/status is a hex mask of caught signals, with bit n-1 standing
            // for signal n: SIGINT, which is 2, gives 0x2, and SIGTERM, which is 15 on Linux,
            // gives 0x4000.
            const quint64 caught = quint64(1) << (signal - 1);
            // Polls for up to 20 seconds. Each time, the lambda reads the whole status file and
            // returns false until the SigCgt line, read after its 7-character label, shows the
            // bit. It also returns false when the file cannot be read.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    for (const QByteArray& line : ReadAll(status).split('\n')) {
                        if (line.startsWith("SigCgt:"))
                            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & caught) != 0;
                    }
                    return false;
                }(),
                20000);
            ::kill(pid_t(second.processId()), signal);
            // A child still running after 20 seconds is killed, so no process outlives the test,
            // before the failure is reported.
            const bool ended = second.waitForFinished(20000);
            if (!ended) second.kill();
            QVERIFY2(ended, "the second start's warning did not end on the signal");
            // NormalExit with code 0 shows the program handled the signal and returned; a process
            // ended by the signal itself would be reported as CrashExit.
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
        }
    }

    // A run holds its folder while it lives: a later run removes the folders of runs that are
    // gone (their hold ended with them, as a crash ends it) and keeps those of runs going.
    void RunFoldersAreOwnerOnlyAndLeftOversGo() {
        QTemporaryDir dir;
        const std::string cache = dir.filePath("cache").toStdString();
        // Resetting Hold ends this run's hold while its folder stays on disk; live keeps its hold,
        // so only the first counts as left over.
        auto crashed = RunFolders::Create(cache);
        QVERIFY(crashed.has_value());
        crashed->Hold.reset();
        const auto live = RunFolders::Create(cache);
        QVERIFY(live.has_value());
        QVERIFY(QDir(dir.path()).mkpath("cache/index"));  // not a run folder: stays
        // In Qt's permission flags, group bits are 0x0070 and other bits are 0x0007, so masking
        // with 0x0077 keeps exactly what group and others may do.
        const int access = QFileInfo(QString::fromStdString(crashed->Root)).permissions().toInt();
        QCOMPARE(access & 0x0077, 0);  // nothing for group or others
        // RemoveLeftOvers returns how many folders it removed: only the released run's, so 1. The
        // live run's folder and cache/index stay.
        QCOMPARE(RunFolders::RemoveLeftOvers(cache), 1);
        QVERIFY(!QFileInfo::exists(QString::fromStdString(crashed->Root)));
        QVERIFY(QFileInfo::exists(QString::fromStdString(live->SplitTemp)));
        QVERIFY(QFileInfo::exists(dir.filePath("cache/index")));
        QVERIFY(live->Remove());
        QVERIFY(!RunFolders::Create("relative/cache").has_value());  // never a relative path
        // A cache folder that cannot be made gives the system's reason for the start-up message.
        QFile blocker(dir.filePath("file"));
        // A plain file where a folder is needed makes the path below it impossible to create, and
        // Create reports this through the optional error_code as not_a_directory.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        std::error_code error;
        QVERIFY(!RunFolders::Create(dir.filePath("file/cache").toStdString(), &error));
        QVERIFY(error == std::errc::not_a_directory);
    }

    void MessageBoxAnswers_data() {
        // The answers are 1 for Yes or Return, and 2 for No, Escape or closing the box. Every way
        // out of an OK-only box gives -1. Return mapping to 1 means Yes is the default button.
        QTest::addColumn<bool>("okOnly");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << false << "yes" << 1;
        QTest::newRow("enter") << false << "enter" << 1;
        QTest::newRow("no") << false << "no" << 2;
        QTest::newRow("escape") << false << "escape" << 2;
        QTest::newRow("close box") << false << "close" << 2;
        QTest::newRow("ok") << true << "ok" << -1;
        QTest::newRow("ok, escape") << true << "escape" << -1;
        QTest::newRow("ok, close box") << true << "close" << -1;
    }
    void MessageBoxAnswers() {
        QFETCH(bool, okOnly);
        QFETCH(QString, action);
        QFETCH(int, answer);
        // With okOnly false the box shows Yes and No; with true it shows only OK, and YesButton
        // then returns null, as the last check holds.
        MessageDialog box(nullptr, "Stop Process", "Stop?", MessageBoxKind::Question, okOnly);
        // The action is queued before Ask, which blocks in the box's loop until the queued action
        // answers it. box is captured by reference because it outlives that call.
        WhenBoxOpens([&box, action](QDialog& dialog) {
            if (action == "yes") box.YesButton()->click();
            if (action == "no") box.NoButton()->click();
            if (action == "ok") box.OkButton()->click();
            if (action == "enter") QTest::keyClick(&dialog, Qt::Key_Return);
            if (action == "escape") QTest::keyClick(&dialog, Qt::Key_Escape);
            if (action == "close") dialog.close();
        });
        QCOMPARE(box.Ask(), answer);
        QCOMPARE(box.YesButton() == nullptr, okOnly);
    }

    void MessageBoxShowsThePictureOfItsKind() {
        // Each kind names a Qt resource path. MessageKindPicture must give an existing resource
        // for all four kinds and an empty string for a value outside them, such as 9.
        QCOMPARE(
            MessageDialog(nullptr, "", "", MessageBoxKind::Information, true).PictureResource(),
            QString(":/icons/msg-information.svg"));
        QCOMPARE(MessageDialog(nullptr, "", "", MessageBoxKind::Stop, true).PictureResource(),
                 QString(":/icons/msg-stop.svg"));
        for (auto kind : {MessageBoxKind::Information, MessageBoxKind::Question,
                          MessageBoxKind::Warning, MessageBoxKind::Stop}) {
            QVERIFY(QFile::exists(MessageKindPicture(kind)));
        }
        QVERIFY(MessageKindPicture(static_cast<MessageBoxKind>(9)).isEmpty());
    }

    void RibbonHasItsCategoriesButtonsAndMenus() {
        RibbonBar ribbon;
        // The four categories' titles are read through AppString in the order RibbonCategories
        // gives; the default strings are English.
        QCOMPARE(ribbon.CategoryCount(), 4);
        QStringList tabs;
        for (int category : RibbonCategories()) tabs << AppString(category);
        QCOMPARE(tabs, QStringList({"Home", "View", "Tools", "Help"}));
        // The AddPst button shows the same text as caption and tooltip, with a 32 by 32 icon.
        QCOMPARE(ribbon.Button(cmd::AddPst)->text(), QString("Add PST"));
        QCOMPARE(ribbon.Button(cmd::AddPst)->toolTip(), QString("Add PST"));
        QCOMPARE(ribbon.Button(cmd::AddPst)->iconSize(), QSize(32, 32));
        QCOMPARE(ribbon.MenuAction(32894)->text(), QString::fromUtf8("日本語"));
        QCOMPARE(ribbon.MenuAction(32847)->text(), QString("Office 2016 Color&ful Theme"));
        QCOMPARE(ribbon.TabRowButton(cmd::StyleButton)->toolTip(), QString("Modify Visual Style"));
        // Every button spec must have an icon that renders at 16 by 16 and a tooltip that is not
        // empty.
        for (const RibbonButtonSpec& spec : RibbonButtons()) {
            QVERIFY(!RibbonIcon(spec.Image).pixmap(16, 16).isNull());
            QVERIFY(!TooltipOf(spec.Command).isEmpty());
        }
        // A panel button's click and a menu action's trigger both emit CommandTriggered with the
        // command id as the first argument; the second emission carries 32891.
        QSignalSpy triggered(&ribbon, &RibbonBar::CommandTriggered);
        ribbon.Button(cmd::Home)->click();
        ribbon.MenuAction(32891)->trigger();
        QCOMPARE(triggered.count(), 2);
        QCOMPARE(triggered[1][0].toInt(), 32891);
        CommandInputs busy;
        busy.Busy = true;
        // Busy states turn off idle-only commands on panel buttons and menu actions alike, while
        // LanguageButton on the tab row stays on, as the always group in the table test does.
        ribbon.ApplyStates(ComputeCommandStates(busy));
        QVERIFY(!ribbon.Button(cmd::Home)->isEnabled());
        QVERIFY(!ribbon.MenuAction(32891)->isEnabled());
        QVERIFY(ribbon.TabRowButton(cmd::LanguageButton)->isEnabled());
    }

    void StringTableIsOrderedAndUnique() {
        // Compares each pair of neighbours: strictly increasing ids rule out both misordering and
        // repeated ids.
        for (const StringEntry* e = StringTableBegin(); e + 1 != StringTableEnd(); ++e) {
            QVERIFY2(e->Id < (e + 1)->Id, qPrintable(QString::number(e->Id)));
        }
    }

    // The saved report: exact bytes, a 24-hour stamp, and a name that is never reused.
    void LogReportSavesExactBytesUnderANewName() {
        QTemporaryDir dir;
        // The text has CRLF line ends and the UTF-8 bytes of two accented letters, so the
        // byte-exact comparison catches any change of line ends or encoding on write.
        const std::string text = "Pelmora\r\n\r\nSource File: \xC3\xA9t\xC3\xA9.pst\r\n";
        const QDateTime afternoon(QDate(2026, 12, 13), QTime(14, 5, 9));
        const QDateTime morning(QDate(2026, 12, 13), QTime(2, 5, 9));
        const auto first = SaveLogReport(dir.path(), text, afternoon);
        QVERIFY(first.has_value());
        // The name is a fixed prefix, then the day, month and year, then the time in 24-hour form
        // as hours.minutes.seconds with leading zeros: 14:05:09 becomes "14.05.09" and 2:05:09
        // becomes "02.05.09".
        QCOMPARE(*first, dir.filePath("Quorvel PST Log_13-12-2026 14.05.09.txt"));
        QCOMPARE(ReadAll(*first), QByteArray::fromStdString(text));
        const auto early = SaveLogReport(dir.path(), "morning", morning);
        QCOMPARE(*early, dir.filePath("Quorvel PST Log_13-12-2026 02.05.09.txt"));
        const auto again = SaveLogReport(dir.path(), "second", afternoon);
        // A save at the same moment gets " (2)" before ".txt" instead of overwriting, and the
        // first file keeps its bytes.
        QCOMPARE(*again, dir.filePath("Quorvel PST Log_13-12-2026 14.05.09 (2).txt"));
        QCOMPARE(ReadAll(*first), QByteArray::fromStdString(text));
        QString error;
        // A folder that does not exist fails with a reason in the optional error string.
        QVERIFY(!SaveLogReport(dir.filePath("missing"), text, afternoon, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!SaveLogReport(QString(), text, afternoon));  // never a path at the root
    }

    // The counts after the labels stand in one column, two places after the widest label
    // (a wide character takes two); other lines stay as they are.
    void LogCountsStandInOneColumn() {
        // The widest label, " Total Calendar Items:", is 22 columns, so counts start at column 24.
        // " Total Items:" is 13 columns and gets 11 spaces. The label of five wide characters is
        // 1+10+1 = 12 columns and gets 12 spaces. The trailing spaces after 20 stay. Source File,
        // the path and the last two lines are left unchanged.
        const std::string log =
            "\r\n Source File: \r\n /in/a.pst \r\n Total Items:\t\t20  \r\n Total Mails:\t\t7"
            "\r\n Total Calendar Items:\t5\r\n \u5408\u8a08\u30e1\u30fc\u30eb:\t\t3"
            "\r\n(Total Contacts:4)\r\nTime:\t12";
        const std::string expected =
            "\r\n Source File: \r\n /in/a.pst \r\n Total Items:" + std::string(11, ' ') +
            "20  \r\n Total Mails:" + std::string(11, ' ') + "7\r\n Total Calendar Items:  5" +
            "\r\n \u5408\u8a08\u30e1\u30fc\u30eb:" + std::string(12, ' ') +
            "3\r\n(Total Contacts:4)\r\nTime:\t12";
        QCOMPARE(QString::fromStdString(AlignedCounts(log)), QString::fromStdString(expected));
        // A text with no counts comes back unchanged.
        QCOMPARE(AlignedCounts("no counts"), std::string("no counts"));
    }

    void LogHeadingIsAddedOnce() {
        std::string log = "report";
        AddLogHeading(log);
        // The second call finds the heading already there and adds nothing; the heading is the
        // name, a blank line, and CRLF line ends.
        AddLogHeading(log);
        QCOMPARE(QString::fromStdString(log), QString("Pelmora\r\n\r\nreport"));
    }

    void ErrorLogAppendsUtf16LeLines() {
        QTemporaryDir dir;
        const std::string base = dir.filePath("index.DAT").toStdString();
        // Each call appends two lines, the error and then the statement, to the file named after
        // the base path with "_Err1 Log.txt"; the second call adds to the same file.
        AppendErrorLog(base, "no such table: FOLDER", "SELECT \xC3\xA9");
        AppendErrorLog(base, "x", "y");
        const QByteArray bytes = ReadAll(dir.filePath("index.DAT_Err1 Log.txt"));
        QByteArray expected;
        // Builds UTF-16LE bytes with no byte-order mark: the low byte, then the high byte, of each
        // code unit, stopping at the terminator. The accented letter becomes E9 00.
        for (char16_t unit : u"no such table: FOLDER\nSELECT \u00e9\nx\ny\n") {
            if (unit == 0) break;
            expected.append(char(unit & 0xFF));
            expected.append(char(unit >> 8));
        }
        QCOMPARE(bytes, expected);
        // A first name that cannot be opened moves on to the next number.
        QVERIFY(QDir(dir.path()).mkdir("busy.DAT_Err1 Log.txt"));
        AppendErrorLog(dir.filePath("busy.DAT").toStdString(), "a", "b");
        QCOMPARE(ReadAll(dir.filePath("busy.DAT_Err2 Log.txt")).size(), 8);
    }
};

// Runs every slot of the class with the given command-line arguments; the result is nonzero when
// any test failed.
int RunFramePartsTest(int argc, char** argv) {
    FramePartsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pelmora::test

#include "FramePartsTest.moc"
