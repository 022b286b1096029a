// The update check against the loopback server: the results the wizard turns into texts.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "LoopbackServer.h"
#include "UpdateTests.h"
#include "update/AutoUpdater.h"
#include "update/UpdateNetwork.h"

namespace pelmora::update::test {
namespace {

const QString kListPath = QStringLiteral("/upgrade/pelmora/pelmora.txt");

// Runs one check and returns the first argument of its first CheckFinished signal. If no signal
// comes within kEventWaitMs it returns -1, a value no row expects, so a hung check fails the
// comparison instead of blocking the test.
int RunCheck(CAutoUpdater& updater, const QUrl& url, const QString& installed) {
    QSignalSpy finished(&updater, &CAutoUpdater::CheckFinished);
    updater.CheckForUpdate(url, installed);
    if (!finished.wait(kEventWaitMs)) return -1;
    return finished.at(0).at(0).toInt();
}

// Builds one line of the version list: the version, a space, the file name, a space, a
// 64-character field of 'b', and a newline.
QByteArray ListLine(const char* version, const char* file) {
    return QByteArray(version) + ' ' + file + ' ' + QByteArray(64, 'b') + '\n';
}

}  // namespace

void UpdateTests::checkResults_data() {
    QTest::addColumn<Response>("list");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("major");

    const QByteArray both = ListLine("5.1.0.3", "a.deb") + ListLine("6.0.0.0", "b.deb");
    QTest::newRow("update") << Response{200, ListLine("5.1.0.3", "a.deb")} << 1 << "5.1.0.3 a.deb"
                            << "";
    QTest::newRow("major") << Response{200, ListLine("6.0.0.0", "b.deb")} << 2 << ""
                           << "6.0.0.0 b.deb";
    QTest::newRow("both") << Response{200, both} << 3 << "5.1.0.3 a.deb"
                          << "6.0.0.0 b.deb";
    QTest::newRow("nothing newer") << Response{200, ListLine("5.1.0.0", "a.deb")} << 9 << ""
                                   << "";
    QTest::newRow("empty list") << Response{200, {}} << 9 << ""
                                << "";
    QTest::newRow("404") << Response{404, both} << 5 << ""
                         << "";
    QTest::newRow("500") << Response{500, both} << 5 << ""
                         << "";
    QTest::newRow("body cut short of its length")
        << Response{200, both, both.size() + 50} << 5 << ""
        << "";
    QTest::newRow("list too long") << Response{200, both + QByteArray(4096, '\n')} << 5 << ""
                                   << "";
    // The same two lines without an announced length, sent in slow chunks, must still be read
    // whole and give 3.
    QTest::newRow("no length, in slow chunks")
        << Response{200, both, -2, 7, 5} << 3 << "5.1.0.3 a.deb"
        << "6.0.0.0 b.deb";
}

void UpdateTests::checkResults() {
    QFETCH(Response, list);
    LoopbackServer server;
    server.Serve(kListPath, list);
    CAutoUpdater updater;
    updater.AllowLoopbackHttp = true;
    QTEST(RunCheck(updater, server.Url(kListPath), QStringLiteral("5.1.0.0")), "result");
    QFETCH(QString, update);
    QFETCH(QString, major);
    // Empty expected columns mean the flag must stay false; the version and file are compared only
    // when something was found.
    QCOMPARE(updater.UpdateFound, !update.isEmpty());
    QCOMPARE(updater.MajorFound, !major.isEmpty());
    if (!update.isEmpty()) QCOMPARE(updater.UpdateVersion + ' ' + updater.UpdateFile, update);
    if (!major.isEmpty()) QCOMPARE(updater.MajorVersion + ' ' + updater.MajorFile, major);
    // The list never touches the disk: not the working folder, not the cache.
    QVERIFY(!QFile::exists(QStringLiteral("pelmora")));
    QVERIFY(!QFile::exists(qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/pelmora")));
}

void UpdateTests::checkWithoutUsableSettings() {
    LoopbackServer server;
    server.Serve(kListPath, {200, ListLine("5.1.0.3", "a.deb")});
    // AllowLoopbackHttp is still unset here, so the second call is refused for the loopback http
    // address itself.
    CAutoUpdater updater;
    // No version, or an address the program may not use: result 8 and the server is not asked.
    QCOMPARE(RunCheck(updater, server.Url(kListPath), QString()), 8);
    QCOMPARE(RunCheck(updater, server.Url(kListPath), QStringLiteral("5.1.0.0")), 8);
    updater.AllowLoopbackHttp = true;
    // With loopback allowed, a plain http address off the loopback host is still refused, and so
    // is an empty URL.
    QCOMPARE(RunCheck(updater, QUrl(QStringLiteral("http://192.0.2.1/upgrade/a/a.txt")),
                      QStringLiteral("5.1.0.0")),
             8);
    QCOMPARE(RunCheck(updater, QUrl(), QStringLiteral("5.1.0.0")), 8);
    // None of the four refusals may reach the server, which proves they are decided before any
    // request.
    QCOMPARE(server.Requests(), 0);
}

void UpdateTests::checkUnreachableServer() {
    CAutoUpdater updater;
    updater.AllowLoopbackHttp = true;
    // A short timeout keeps the silent-server case below the spy's wait.
    updater.TimeoutMs = 300;
    quint16 closedPort = 0;
    {
        // The probe takes a free loopback port and closes when this scope ends, so the URL below
        // points at a port with no listener and the connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/upgrade/a/a.txt").arg(closedPort));
    QCOMPARE(RunCheck(updater, refused, QStringLiteral("5.1.0.0")), 4);

    LoopbackServer server;
    // A silent server accepts the request but never answers; only the timeout ends it, and it must
    // give the same 4 as a refused connection.
    Response silent;
    silent.silent = true;
    server.Serve(kListPath, silent);
    QCOMPARE(RunCheck(updater, server.Url(kListPath), QStringLiteral("5.1.0.0")), 4);
}

// Redirects are followed by their path or their full address, up to kMaxRedirects of them, and
// only to addresses the check may use; anything else reads as an unreadable list.
void UpdateTests::checkFollowsRedirects() {
    LoopbackServer server;
    server.Serve(kListPath, {200, ListLine("5.1.0.3", "a.deb")});
    server.ServeRedirects(QStringLiteral("/most"), kMaxRedirects, kListPath.toUtf8());
    server.ServeRedirects(QStringLiteral("/one-more"), kMaxRedirects + 1, kListPath.toUtf8());
    server.ServeRedirects(QStringLiteral("/full"), 1, server.Url(kListPath).toEncoded());
    server.ServeRedirects(QStringLiteral("/away"), 1, "http://192.0.2.1/upgrade/a/a.txt");
    CAutoUpdater updater;
    updater.AllowLoopbackHttp = true;
    const QString installed = QStringLiteral("5.1.0.0");
    QCOMPARE(RunCheck(updater, server.Url(QStringLiteral("/most")), installed), 1);
    QCOMPARE(updater.UpdateVersion, QStringLiteral("5.1.0.3"));
    QCOMPARE(RunCheck(updater, server.Url(QStringLiteral("/full")), installed), 1);
    const int before = server.Requests();
    // One redirect past the limit is refused after kMaxRedirects + 1 requests, so the last
    // redirect is never followed.
    QCOMPARE(RunCheck(updater, server.Url(QStringLiteral("/one-more")), installed), 5);
    QCOMPARE(server.Requests() - before, kMaxRedirects + 1);
    QCOMPARE(RunCheck(updater, server.Url(QStringLiteral("/away")), installed), 5);
    // The same updater found an update two checks earlier, so this shows that a failed check
    // leaves UpdateFound false.
    QVERIFY(!updater.UpdateFound);
}

}  // namespace pelmora::update::test
