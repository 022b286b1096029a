// The installer download against the loopback server: only an exact, verified file is kept.
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "LoopbackServer.h"
#include "UpdateTests.h"
#include "update/InstallerDownload.h"
#include "update/UpdateNetwork.h"

namespace pelmora::update::test {
namespace {

const QString kInstallerPath = QStringLiteral("/upgrade/pelmora/pelmora-5.1.0.3.deb");

// Each byte is derived from its index alone, so every call returns the same 300000 bytes, and a
// fresh call can be compared with what was saved.
QByteArray Installer() {
    QByteArray data;
    for (int i = 0; i < 300000; ++i)
        data += static_cast<char>((static_cast<unsigned>(i) * 7919u) >> 3);
    return data;
}

// The request is taken by value so loopback http can be switched on for each test. If Finished
// does not come within kEventWaitMs, the result is TransferFailed with the error "no answer".
DownloadOutcome RunDownload(InstallerRequest request) {
    request.allowLoopbackHttp = true;
    CUpdateThread download(std::move(request));
    QSignalSpy finished(&download, &CUpdateThread::Finished);
    download.Start();
    if (!finished.wait(kEventWaitMs)) return {DownloadResult::TransferFailed, {}, "no answer"};
    return finished.at(0).at(0).value<DownloadOutcome>();
}

}  // namespace

// An expectedSize of 0 gives no size in advance. The upper-case checksum row shows that the hex
// digest is compared without regard to case. A body cut short gives TransferFailed, whether or not
// its length was announced. A length or checksum that disagrees with the body gives Damaged.
void UpdateTests::downloadOutcomes_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<qint64>("expectedSize");
    QTest::addColumn<QByteArray>("sha256");
    QTest::addColumn<int>("result");

    const QByteArray data = Installer();
    const QByteArray sha = Sha256Hex(data);
    const auto ok = static_cast<int>(DownloadResult::Downloaded);
    const auto failed = static_cast<int>(DownloadResult::TransferFailed);
    const auto damaged = static_cast<int>(DownloadResult::Damaged);
    QTest::newRow("exact") << Response{200, data} << qint64{0} << sha << ok;
    QTest::newRow("exact, size known beforehand")
        << Response{200, data} << qint64{data.size()} << sha.toUpper() << ok;
    QTest::newRow("unknown length") << Response{200, data, -2} << qint64{0} << sha << ok;
    QTest::newRow("100 bytes short of its length")
        << Response{200, data.chopped(100), data.size()} << qint64{0} << sha << failed;
    QTest::newRow("unknown length, 100 bytes short")
        << Response{200, data.chopped(100), -2} << qint64{data.size()} << sha << failed;
    QTest::newRow("length announced short of the body")
        << Response{200, data, data.size() - 1000} << qint64{0} << sha << damaged;
    QTest::newRow("length other than the size known")
        << Response{200, data} << qint64{data.size() + 1} << sha << damaged;
    QTest::newRow("checksum differs")
        << Response{200, data} << qint64{0} << Sha256Hex(data + "x") << damaged;
    QTest::newRow("404") << Response{404, "no such installer"} << qint64{0} << sha
                         << static_cast<int>(DownloadResult::ServerRefused);
}

void UpdateTests::downloadOutcomes() {
    QFETCH(Response, response);
    QFETCH(qint64, expectedSize);
    QFETCH(QByteArray, sha256);
    QFETCH(int, result);
    LoopbackServer server;
    server.Serve(kInstallerPath, response);
    const DownloadOutcome outcome = RunDownload({server.Url(kInstallerPath), sha256, expectedSize});
    QCOMPARE(static_cast<int>(outcome.result), result);
    // Any failure must leave no path, a non-empty error, and nothing in the download folder, not
    // even a partial file.
    if (outcome.result != DownloadResult::Downloaded) {
        QVERIFY(outcome.path.isEmpty());
        QVERIFY(!outcome.error.isEmpty());
        QCOMPARE(DownloadedFiles(), QStringList());
        return;
    }
    QCOMPARE(DownloadedFiles(), QStringList{QStringLiteral("pelmora-5.1.0.3.deb")});
    QFile file(outcome.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Installer());
    // Masking with 07777 keeps the setuid, setgid and sticky bits, so the folder must be exactly
    // owner-only rwx.
    struct stat folder {};
    QCOMPARE(::stat(QFileInfo(outcome.path).path().toLocal8Bit().constData(), &folder), 0);
    QCOMPARE(folder.st_mode & 07777, 0700u);
}

void UpdateTests::downloadCancelledDuringSlowChunks() {
    LoopbackServer server;
    const QByteArray data = Installer();
    server.Serve(kInstallerPath, {200, data, -1, 1000, 50});
    CUpdateThread download({server.Url(kInstallerPath), Sha256Hex(data), 0, true});
    QSignalSpy progress(&download, &CUpdateThread::Progress);
    QSignalSpy finished(&download, &CUpdateThread::Finished);
    download.Start();
    // After the first Progress signal the transfer is under way, and only the .part file may
    // exist; the cancel below must end as Cancelled and remove it.
    QVERIFY(progress.wait(kEventWaitMs));
    QCOMPARE(DownloadedFiles(), QStringList{QStringLiteral("pelmora-5.1.0.3.deb.part")});
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    download.Cancel();
    QVERIFY(finished.wait(kEventWaitMs));
    QCOMPARE(finished.at(0).at(0).value<DownloadOutcome>().result, DownloadResult::Cancelled);
    QCOMPARE(DownloadedFiles(), QStringList());
}

// The size the version list gives is the most that is read and the only length a server may
// announce; without it no announced length above the ceiling is taken. A server that trickles
// its data is cut off at the time bound, and a redirect loop is named as one.
void UpdateTests::downloadLimits() {
    const QByteArray data = Installer();
    const QByteArray sha = Sha256Hex(data);
    LoopbackServer server;
    const QString huge = QStringLiteral("/upgrade/pelmora/huge.deb");
    // The announced length is one byte past kMaxInstallerBytes. Without an expected size it is
    // refused as Damaged. With an expected size that also differs from it, the result is the same,
    // and neither attempt leaves a file.
    server.Serve(huge, {200, data, kMaxInstallerBytes + 1});
    DownloadOutcome outcome = RunDownload({server.Url(huge), sha});
    QCOMPARE(outcome.result, DownloadResult::Damaged);
    QVERIFY2(outcome.error.contains(QLatin1String("more than")), qPrintable(outcome.error));
    outcome = RunDownload({server.Url(huge), sha, data.size() - 1});
    QCOMPARE(outcome.result, DownloadResult::Damaged);
    QVERIFY2(outcome.error.contains(QLatin1String("more than")), qPrintable(outcome.error));
    QCOMPARE(DownloadedFiles(), QStringList());

    const QString slow = QStringLiteral("/upgrade/pelmora/slow.deb");
    server.Serve(slow, {200, data, -1, 1, 100});
    // The slow server trickles the data, and the whole transfer is bounded to 500 ms, so the
    // download must give up as TransferFailed with "took longer".
    InstallerRequest bounded{server.Url(slow), sha, data.size()};
    bounded.totalTimeoutMs = 500;
    outcome = RunDownload(bounded);
    QCOMPARE(outcome.result, DownloadResult::TransferFailed);
    QVERIFY2(outcome.error.contains(QLatin1String("took longer")), qPrintable(outcome.error));
    QCOMPARE(DownloadedFiles(), QStringList());

    const QString loop = QStringLiteral("/upgrade/pelmora/loop.deb");
    // A 302 whose target is its own address must end as ServerRefused, with an error that names
    // the loop.
    server.Serve(loop, {302, "", -1, 0, 0, false, server.Url(loop).toEncoded()});
    outcome = RunDownload({server.Url(loop), sha});
    QVERIFY2(outcome.error.contains(QLatin1String("redirects in a loop")),
             qPrintable(outcome.error));
    QCOMPARE(outcome.result, DownloadResult::ServerRefused);
    QCOMPARE(DownloadedFiles(), QStringList());
}

void UpdateTests::downloadRefusesLinkedFolder() {
    LoopbackServer server;
    const QByteArray data = Installer();
    server.Serve(kInstallerPath, {200, data});
    QTemporaryDir elsewhere;
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/pelmora");
    QVERIFY(QDir().mkpath(cache));
    // The updates folder under the cache is made a symbolic link to another folder. The download
    // must fail without writing there, and without sending any request, so the folder is checked
    // before connecting.
    QVERIFY(QFile::link(elsewhere.path(), cache + QStringLiteral("/updates")));
    const DownloadOutcome outcome = RunDownload({server.Url(kInstallerPath), Sha256Hex(data)});
    QCOMPARE(outcome.result, DownloadResult::TransferFailed);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(server.Requests(), 0);

    // Nor does plain http go anywhere but the loopback address.
    QFile::remove(cache + QStringLiteral("/updates"));
    // Even with loopback http allowed by RunDownload, an http address off the loopback host is
    // refused.
    InstallerRequest request{QUrl(QStringLiteral("http://192.0.2.1/a.deb")), Sha256Hex(data)};
    QCOMPARE(RunDownload(request).result, DownloadResult::ServerRefused);
}

// The installer is fetched through up to kMaxRedirects redirects, never from an address the
// download may not use, and the redirects' own bodies are not part of it.
void UpdateTests::downloadFollowsRedirects() {
    LoopbackServer server;
    const QByteArray data = Installer();
    server.Serve(kInstallerPath, {200, data});
    server.ServeRedirects(QStringLiteral("/most"), kMaxRedirects, kInstallerPath.toUtf8());
    server.ServeRedirects(QStringLiteral("/away"), 1, "http://192.0.2.1/pelmora-5.1.0.3.deb");
    // This redirect carries a 5000-byte body. The exact size and checksum checks below pass only
    // if that body is dropped and not written before the installer.
    server.Serve(QStringLiteral("/with-body"),
                 {302, QByteArray(5000, 'x'), -1, 0, 0, false, kInstallerPath.toUtf8()});
    const QByteArray sha = Sha256Hex(data);
    for (const char* path : {"/most", "/with-body"}) {
        const DownloadOutcome outcome = RunDownload({server.Url(path), sha, data.size()});
        QCOMPARE(outcome.result, DownloadResult::Downloaded);
        QFile file(outcome.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), data);
    }
    // A redirect to an http address off the loopback host ends as ServerRefused.
    const DownloadOutcome away = RunDownload({server.Url(QStringLiteral("/away")), sha});
    QCOMPARE(away.result, DownloadResult::ServerRefused);
}

}  // namespace pelmora::update::test
