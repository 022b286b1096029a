// The window's run over damaged sources and jobs with failed files: the end of the run never
// says "Splitting completed." when an item or a file was left out, and it says what was lost
// and why. The damaged copies are made here from the samples.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

#include "SizeSplitSetup.h"
#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/LanguageCatalogs.h"
#include "app/RealStages.h"
#include "support/DamagedCopies.h"

namespace pelmora::test {
namespace {

const QString kSplittingCompleted = "Splitting completed.";

QString SampleOf(const char* name) { return QString(PELMORA_FIXTURES_DIR "/") + name; }

}  // namespace

class DamagedRunTest : public QObject {
    Q_OBJECT
  private slots:
    // A By Size split from the window of a copy whose node B-tree lost a leaf page: the end
    // message says the split did not complete and how many items are missing.
    void ASplitThatLostItemsSaysHowManyAndNeverCompleted() {
        QTemporaryDir out;
        const QString copy = out.filePath("damaged.pst");
        const ZeroedLeaf leaf = CopyWithNodeLeafZeroed(
            SampleOf("pst2john-97_outlook_pass12345.pst").toStdString(), copy.toStdString());
        QVERIFY(leaf.Messages > 0);
        QVERIFY(QDir(out.path()).mkpath("split"));
        WindowFixture fx(&RunEngineStage, StoreLibraryFolder());
        PrepareSizeSplit(fx, copy, out.filePath("split"), 100);
        fx.Window().RunCommand(cmd::SplitPstFile);
        QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, kRunEndWaitMs);
        QCOMPARE(fx.CountAsked(kSplittingCompleted), 0);
        QCOMPARE(int(fx.Asked.size()), 1);
        const QString text = fx.Asked[0].Text;
        QVERIFY2(text.contains("items could not be read or are missing from the file"),
                 qPrintable(text));
        const QString log = QString::fromStdString(fx.Frame().Run.LogText);
        QVERIFY2(log.contains("Missing Items:"), qPrintable(log));
    }

    // A job of three files: one splits, one lost items to damage, one cannot be written to
    // its destination (a folder below a file). The job does not end with the completion
    // message, and the failed-files message names each failed file with its reason.
    void AJobWithAFailedFileGivesEachReasonAndNoCompletion() {
        QTemporaryDir out;
        const QString damaged = out.filePath("damaged.pst");
        QVERIFY(CopyWithNodeLeafZeroed(SampleOf("pst2john-97_outlook_pass12345.pst").toStdString(),
                                       damaged.toStdString())
                    .Messages > 0);
        const QString blocker = out.filePath("blocker");
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        WindowFixture fx(&RunEngineStage, StoreLibraryFolder());
        QVERIFY(fx.Window().EnsureOutputReady());
        CMainFrame& frame = fx.Frame();
        const QString unwritable = SampleOf("contacts.pst");
        const std::vector<std::pair<QString, QString>> entries = {
            {SampleOf("msgInMsg.pst"), out.path()},
            {damaged, out.path()},
            {unwritable, blocker + "/below"},
        };
        for (const auto& [source, destination] : entries) {
            AddSizeJobFile(frame, source, destination);
        }
        QVERIFY(fx.Window().StartRun(StageKind::MultiJob));
        QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, kRunEndWaitMs);
        QCOMPARE(fx.CountAsked(kSplittingCompleted), 0);
        QVERIFY(!fx.Asked.empty());
        const QString failed = fx.Asked.back().Text;
        QVERIFY2(!failed.contains("msgInMsg.pst"), qPrintable(failed));
        QVERIFY2(failed.contains(damaged + ": ") &&
                     failed.contains("items could not be read or are missing from the file"),
                 qPrintable(failed));
        // With the system's reason: the destination lies below a file.
        QVERIFY2(failed.contains(unwritable + ": the output file could not be created") &&
                     failed.contains(": " + QString::fromUtf8(std::strerror(ENOTDIR))),
                 qPrintable(failed));
        QVERIFY(QFileInfo::exists(out.filePath("msgInMsg Split.pst")));
    }

    // By Size splits from the window of copies whose mail lost values: one value's heap id
    // names nothing; a page of the heap is lost. The log names the item and what it lacks in
    // the window's language, in English and in German, and the German log holds no English
    // word of the item's part.
    void AnItemWrittenIncompletelyIsNamedInTheWindowsLanguage() {
        struct Case {
            const char* Sample;
            const char* Node;
            const char* Subject;
            int Part;
            QString Count;
            std::function<int64_t(const std::string&, const std::string&)> Damage;
        };
        const std::vector<Case> cases = {
            // Its class's record, named by its tag and why it could not be read.
            {"alpha-beta-gamma-delta.pst", "0x200024", "Alpha", sid::UnreadRecord, "0x001A001F",
             [](const std::string& source, const std::string& copy) {
                 return CopyWithValueHeapIdLost(source, copy, 0x200024, 0x001A);
             }},
            {"tika-testPST_variousBodyTypes.pst", "0x200044", "FW: original email",
             sid::UnreadSomeValues, "",
             [](const std::string& source, const std::string& copy) {
                 return CopyWithHeapPageLost(source, copy, 0x200044, 1);
             }},
        };
        for (const int language : {0, 2}) {
            LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
            QVERIFY(catalogs.Switch(language));
            for (const Case& c : cases) {
                QTemporaryDir out;
                const QString copy = out.filePath("damaged.pst");
                QVERIFY(c.Damage(SampleOf(c.Sample).toStdString(), copy.toStdString()) > 0);
                QVERIFY(QDir(out.path()).mkpath("split"));
                WindowFixture fx(&RunEngineStage, StoreLibraryFolder());
                PrepareSizeSplit(fx, copy, out.filePath("split"), 100);
                fx.Window().RunCommand(cmd::SplitPstFile);
                QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, kRunEndWaitMs);
                const QString log = QString::fromStdString(fx.Frame().Run.LogText);
                const QString number =
                    c.Part == sid::UnreadRecord
                        ? QString("%1 (%2)").arg(c.Count, AppString(sid::RecordNamesNoAllocation))
                        : c.Count;
                const QString part =
                    number.isEmpty() ? AppString(c.Part) : AppString(c.Part).arg(number);
                const QString item =
                    AppString(sid::ItemDescribed)
                        .arg(AppString(sid::ItemKindMail), QString::fromUtf8(c.Subject), c.Node) +
                    ": " + AppString(sid::PartNotRead).arg(part);
                QVERIFY2(log.contains(item), qPrintable(item + "\n" + log));
                if (language == 0) continue;
                for (const char* english :
                     {"mail \"", "(node ", "its property", "names no allocation",
                      "could not be read", "unreadable", "RTF body", "refused", "the store"})
                    QVERIFY2(!log.contains(english), qPrintable(log));
            }
        }
    }

    // A By Size split from the German window onto a "disk" that takes 3 MB a file (the
    // process's file-size limit while the split runs): the store cannot lengthen the output, and
    // the log gives its reason, the path it names and the system's error, in German.
    void AFullDiskGivesTheStoresReasonInTheWindowsLanguage() {
        LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
        QVERIFY(catalogs.Switch(2));
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkpath("split"));
        WindowFixture fx(&RunEngineStage, StoreLibraryFolder());
        PrepareSizeSplit(fx, SampleOf("pstreader-2003_compressable-encryption_quickbrownfox.pst"),
                         out.filePath("split"), 100);
        rlimit before{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);  // EFBIG rather than the end
        rlimit full = before;
        full.rlim_cur = 3u << 20;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &full) == 0);
        fx.Window().RunCommand(cmd::SplitPstFile);
        const bool finished =
            QTest::qWaitFor([&fx] { return fx.RunsFinished == 1; }, kRunEndWaitMs);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY(finished);
        QCOMPARE(fx.CountAsked(kSplittingCompleted), 0);
        const QString log = QString::fromStdString(fx.Frame().Run.LogText);
        // "cannot size PATH: File too large", each part in German.
        const QStringList around = AppString(sid::StoreReasonCannotSize).split("%1");
        QCOMPARE(around.size(), 2);
        const QRegularExpression reason(
            QRegularExpression::escape(around[0]) + ".*" + QRegularExpression::escape(out.path()) +
            ".*partial-pst" + QRegularExpression::escape(around[1] + ": ") +
            QRegularExpression::escape(AppString(sid::SystemErrorFileTooLarge)));
        QVERIFY2(log.contains(reason), qPrintable(log));
        for (const char* english :
             {"cannot", "File too large", "the store", "refused", "could not"})
            QVERIFY2(!log.contains(english), qPrintable(log));
    }
};

int RunDamagedRunTest(int argc, char** argv) {
    DamagedRunTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pelmora::test

#include "DamagedRunTest.moc"
