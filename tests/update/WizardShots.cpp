// update-wizard-shots STATE [CATALOG.qm]: shows the update wizard in one of its states against a
// loopback server, for looking at it under Xvfb; prints "ready" once the state is reached.
// STATE: checking, found, uptodate, unreadable, downloading, downloaded, damaged.
#include <QApplication>
#include <QCryptographicHash>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "LoopbackServer.h"
#include "update/AutoUpdater.h"
#include "update/UpdateHost.h"
#include "update/UpdateWizard.h"

using namespace pelmora::update;
using pelmora::update::test::LoopbackServer;
using pelmora::update::test::Response;

namespace {

class ShotHost : public UpdateHost {
  public:
    explicit ShotHost(QUrl address) : address_(std::move(address)) {}
    QString InstalledVersion() const override { return QStringLiteral("5.1.0.0"); }
    QString ExeName() const override { return QStringLiteral("pelmora"); }
    QUrl UpdateAddress() const override { return address_; }
    QUrl WhatsNewLink() const override { return QUrl(QStringLiteral("https://example.org/new")); }
    bool AutoUpdate() const override { return true; }
    void SetAutoUpdate(bool) override {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }

  private:
    QUrl address_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without arguments, the "found" state is shown.
    const QString state = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("found");
    QTranslator catalog;
    // The catalog is installed only when it loads.
    if (argc > 2 && catalog.load(QString::fromLocal8Bit(argv[2]))) app.installTranslator(&catalog);

    LoopbackServer server;
    // 3 MiB, large enough for the download states to be seen in progress.
    const QByteArray installer(3 * 1024 * 1024, 'i');
    const QByteArray sha = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
    // In the damaged state the list names a checksum that is not the installer's, so the finished
    // download fails its check.
    const QByteArray listedSha = state == QLatin1String("damaged") ? QByteArray(64, '0') : sha;
    Response list{200, "5.1.0.3 pelmora-5.1.0.3.deb " + listedSha + "\n"};
    // Checking: the list request is never answered, so the wizard stays on its search. Up to date:
    // an empty list names nothing newer. Unreadable: a 404.
    if (state == QLatin1String("checking")) list.silent = true;
    if (state == QLatin1String("uptodate")) list.body.clear();
    if (state == QLatin1String("unreadable")) list.status = 404;
    server.Serve(QStringLiteral("/upgrade/pelmora/pelmora.txt"), list);
    Response download{200, installer};
    // 4096-byte chunks every 40 ms: 768 chunks take about 31 s, so the download is still running
    // when "ready" is printed 4 s after Next.
    if (state == QLatin1String("downloading")) download = {200, installer, -1, 4096, 40};
    server.Serve(QStringLiteral("/upgrade/pelmora/pelmora-5.1.0.3.deb"), download);

    ShotHost host(server.Url(QStringLiteral("/")));
    CAutoUpdater updater;
    updater.AllowLoopbackHttp = true;
    CUpdatePropertySheet sheet(updater, host);
    sheet.move(40, 40);
    sheet.show();
    const bool secondPage = state == QLatin1String("downloading") ||
                            state == QLatin1String("downloaded") ||
                            state == QLatin1String("damaged");
    // For the download states, the first page is left for the second once the check answers, and
    // "ready" is printed after the download has had its time. The other states are ready as soon
    // as the check ends.
    QObject::connect(&updater, &CAutoUpdater::CheckFinished, &sheet, [&] {
        if (secondPage) {
            sheet.next();
            QTimer::singleShot(state == QLatin1String("downloading") ? 4000 : 3000, [] {
                std::puts("ready");
                std::fflush(stdout);
            });
        } else {
            std::puts("ready");
            std::fflush(stdout);
        }
    });
    // The check never finishes in this state, so a timer prints "ready" instead.
    if (state == QLatin1String("checking")) {
        QTimer::singleShot(1000, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
    }
    // The program ends on its own after 60 s.
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
