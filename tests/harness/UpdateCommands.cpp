// update-check --list-url URL --installed A.B.C.D
//   prints {"result": N, "update": "version file", "major": "version file"}
// update-download --url URL --sha256 HEX --size N
//   prints {"ok": bool, "path": "...", "error": "..."}
// Both run the program's own check and download; plain http is accepted here for loopback
// addresses, which the tests serve.
#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "harness/HarnessCommands.h"
#include "update/AutoUpdater.h"
#include "update/InstallerDownload.h"

namespace pelmora::harness {
namespace {

// "--name value" pairs; nullopt when anything else is given or a name is missing.
std::optional<std::map<std::string, std::string>> Options(
    const Arguments& arguments, std::initializer_list<const char*> names) {
    std::map<std::string, std::string> options;
    for (size_t i = 0; i + 1 < arguments.size(); i += 2) options[arguments[i]] = arguments[i + 1];
    if (arguments.size() % 2 != 0 || options.size() != names.size()) return std::nullopt;
    for (const char* name : names) {
        if (!options.count(name)) return std::nullopt;
    }
    return options;
}

// Qt's network code needs an event loop; each command runs one until it has its answer.
int RunEventLoop(const std::function<void()>& start) {
    int argc = 1;
    char name[] = "pelmora-update-harness";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QMetaObject::invokeMethod(&application, start, Qt::QueuedConnection);
    return application.exec();
}

std::string Listed(const QString& version, const QString& file) {
    return version.isEmpty() ? std::string() : (version + QLatin1Char(' ') + file).toStdString();
}

}  // namespace

int UpdateCheckCommand(const Arguments& arguments) {
    const auto options = Options(arguments, {"--list-url", "--installed"});
    if (!options) {
        std::fprintf(stderr,
                     "usage: pelmora-harness update-check --list-url URL --installed A.B.C.D\n");
        return 2;
    }
    update::CAutoUpdater updater;
    updater.AllowLoopbackHttp = true;
    QObject::connect(&updater, &update::CAutoUpdater::CheckFinished, [&updater](int result) {
        const nlohmann::json line = {{"result", result},
                                     {"update", Listed(updater.UpdateVersion, updater.UpdateFile)},
                                     {"major", Listed(updater.MajorVersion, updater.MajorFile)}};
        std::printf("%s\n", line.dump().c_str());
        QCoreApplication::exit(0);
    });
    return RunEventLoop([&] {
        updater.CheckForUpdate(QUrl(QString::fromStdString(options->at("--list-url"))),
                               QString::fromStdString(options->at("--installed")));
    });
}

int UpdateDownloadCommand(const Arguments& arguments) {
    const auto options = Options(arguments, {"--url", "--sha256", "--size"});
    if (!options) {
        std::fprintf(stderr,
                     "usage: pelmora-harness update-download --url URL --sha256 HEX --size N\n");
        return 2;
    }
    bool sizeOk = false;
    update::InstallerRequest request;
    request.expectedSize = QString::fromStdString(options->at("--size")).toLongLong(&sizeOk);
    if (!sizeOk || request.expectedSize < 0) {
        std::fprintf(stderr, "update-download: --size takes a byte count (0: unknown)\n");
        return 2;
    }
    request.url = QUrl(QString::fromStdString(options->at("--url")));
    request.sha256 = QByteArray::fromStdString(options->at("--sha256"));
    request.allowLoopbackHttp = true;
    return RunEventLoop([&] {
        auto* download = new update::CUpdateThread(request, QCoreApplication::instance());
        QObject::connect(download, &update::CUpdateThread::Finished,
                         [](const update::DownloadOutcome& outcome) {
                             const nlohmann::json line = {
                                 {"ok", outcome.result == update::DownloadResult::Downloaded},
                                 {"path", outcome.path.toStdString()},
                                 {"error", outcome.error.toStdString()}};
                             std::printf("%s\n", line.dump().c_str());
                             QCoreApplication::exit(0);
                         });
        download->Start();
    });
}

}  // namespace pelmora::harness
