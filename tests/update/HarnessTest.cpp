// The harness commands run the program's own check and download against the loopback server.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "LoopbackServer.h"
#include "UpdateTests.h"

namespace pelmora::update::test {
namespace {

// Runs the harness while this process's event loop keeps serving. Nothing when it does not
// exit cleanly (in the sanitizer build, also when it leaks).
QJsonObject RunHarness(const QStringList& arguments) {
    QProcess harness;
    // The spy exists before start, so the finished signal cannot be missed. Its wait spins the
    // event loop, so the loopback server in this same process keeps answering the harness's
    // requests while it runs.
    QSignalSpy finished(&harness, &QProcess::finished);
    harness.start(QStringLiteral(PELMORA_UPDATE_HARNESS_PATH), arguments);
    // On timeout the harness is killed and reaped, so no process outlives the test; the empty
    // object then fails every comparison made on it.
    if (!finished.wait(kEventWaitMs)) {
        harness.kill();
        harness.waitForFinished();
        return {};
    }
    // A crash or a nonzero exit gives an empty object, and an empty object reads "result" as 0 and
    // "ok" as false.
    if (harness.exitStatus() != QProcess::NormalExit || harness.exitCode() != 0) return {};
    // Standard output must be one JSON object; anything else also yields an empty object.
    return QJsonDocument::fromJson(harness.readAllStandardOutput()).object();
}

}  // namespace

void UpdateTests::harnessCommands() {
    LoopbackServer server;
    // One 70000-byte installer whose checksum both list lines carry.
    const QByteArray installer(70000, 'z');
    const QByteArray sha = Sha256Hex(installer);
    server.Serve(QStringLiteral("/upgrade/p/p.txt"),
                 {200, "5.1.0.3 a.deb " + sha + "\n6.0.0.0 b.deb " + sha + "\n"});
    server.Serve(QStringLiteral("/upgrade/p/a.deb"), {200, installer});
    // 100 bytes short and sent without Content-Length, so the body just ends when the server
    // closes. The harness is told the full size, so it must refuse the file.
    server.Serve(QStringLiteral("/upgrade/p/short.deb"), {200, installer.chopped(100), -2});

    const QJsonObject check =
        RunHarness({"update-check", "--list-url", server.Url("/upgrade/p/p.txt").toString(),
                    "--installed", "5.1.0.0"});
    QCOMPARE(check.value("result").toInt(), 3);
    QCOMPARE(check.value("update").toString(), QStringLiteral("5.1.0.3 a.deb"));
    QCOMPARE(check.value("major").toString(), QStringLiteral("6.0.0.0 b.deb"));

    // Nothing is served under this path, so the server answers 404.
    const QJsonObject missing =
        RunHarness({"update-check", "--list-url", server.Url("/upgrade/q/q.txt").toString(),
                    "--installed", "5.1.0.0"});
    QCOMPARE(missing.value("result").toInt(), 5);
    QCOMPARE(missing.value("update").toString(), QString());

    const QString size = QString::number(installer.size());
    const QJsonObject exact =
        RunHarness({"update-download", "--url", server.Url("/upgrade/p/a.deb").toString(),
                    "--sha256", QString::fromLatin1(sha), "--size", size});
    QVERIFY(exact.value("ok").toBool());
    // initTestCase points XDG_CACHE_HOME at the test's own temporary folder, so the expected path
    // is known in full.
    QCOMPARE(exact.value("path").toString(),
             qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/pelmora/updates/a.deb"));

    const QJsonObject shortOne =
        RunHarness({"update-download", "--url", server.Url("/upgrade/p/short.deb").toString(),
                    "--sha256", QString::fromLatin1(sha), "--size", size});
    QCOMPARE(shortOne.value("ok").toBool(true), false);
    QVERIFY(!shortOne.value("error").toString().isEmpty());
    // The exact download is still there, since cleanup runs only after the whole test function;
    // the short one left no file behind.
    QCOMPARE(DownloadedFiles(), QStringList{QStringLiteral("a.deb")});

    // Refused before any request, and cut off at its time bound: answered, and ended cleanly.
    const QJsonObject refused = RunHarness({"update-download", "--url", "http://192.0.2.1/a.deb",
                                            "--sha256", QString::fromLatin1(sha), "--size", size});
    QCOMPARE(refused.value("ok").toBool(true), false);
    // 1 byte every 100 ms: the 70000 bytes would take about 7000 s, far past the 300 ms limit
    // given below.
    server.Serve(QStringLiteral("/upgrade/p/slow.deb"), {200, installer, -1, 1, 100});
    const QJsonObject slow = RunHarness(
        {"update-download", "--url", server.Url("/upgrade/p/slow.deb").toString(), "--sha256",
         QString::fromLatin1(sha), "--size", size, "--time-limit-ms", "300"});
    QCOMPARE(slow.value("ok").toBool(true), false);
    QVERIFY(slow.value("error").toString().contains(QLatin1String("took longer")));
}

}  // namespace pelmora::update::test
