// update-check --list-url URL --installed A.B.C.D
//   prints {"result": N, "update": "version file", "major": "version file"}
// update-download --url URL --sha256 HEX --size N [--time-limit-ms N]
//   prints {"ok": bool, "path": "...", "error": "..."}
// Both run the program's own check and download; plain http is accepted here for loopback
// addresses, which the tests serve.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "harness/HarnessCommands.h"
#include "update/AutoUpdater.h"
#include "update/InstallerDownload.h"

namespace pelmora::harness {
namespace {

// "--name value" pairs; nullopt when anything else is given or a name is missing.
std::optional<std::map<std::string, std::string>> Options(
    const Arguments& arguments, std::initializer_list<const char*> names,
    std::initializer_list<const char*> optional = {}) {
    std::map<std::string, std::string> options;
    for (size_t i = 0; i + 1 < arguments.size(); i += 2) options[arguments[i]] = arguments[i + 1];
    if (arguments.size() % 2 != 0) return std::nullopt;
    size_t known = 0;
    for (const char* name : names) {
        if (!options.count(name)) return std::nullopt;
        ++known;
    }
    for (const char* name : optional) known += options.count(name);
    if (known != options.size()) return std::nullopt;
    return options;
}

// Qt's network code needs an event loop; each command runs one until it has its answer. The
// command's objects are made inside the loop and deleted, with what they left for deferred
// deletion, while the application still exists.
int RunEventLoop(const std::function<std::unique_ptr<QObject>()>& start) {
    int argc = 1;
    char name[] = "pelmora-update-harness";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    std::unique_ptr<QObject> running;
    QMetaObject::invokeMethod(
        &application, [&] { running = start(); }, Qt::QueuedConnection);
    const int status = application.exec();
    running.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

std::string Listed(const QString& version, const QString& file) {
    return version.isEmpty() ? std::string() : (version + QLatin1Char(' ') + file).toStdString();
}

}  // namespace

int UpdateCheckCommand(const Arguments& arguments) {
    const auto options = Options(arguments, {"--list-url", "--installed"});
    if (!options) {
        return UsageError("update-check");
    }
    return RunEventLoop([&] {
        auto updater = std::make_unique<update::CAutoUpdater>();
        updater->AllowLoopbackHttp = true;
        QObject::connect(updater.get(), &update::CAutoUpdater::CheckFinished,
                         [checker = updater.get()](int result) {
                             const nlohmann::json line = {
                                 {"result", result},
                                 {"update", Listed(checker->UpdateVersion, checker->UpdateFile)},
                                 {"major", Listed(checker->MajorVersion, checker->MajorFile)}};
                             std::printf("%s\n", line.dump().c_str());
                             QCoreApplication::exit(0);
                         });
        updater->CheckForUpdate(QUrl(QString::fromStdString(options->at("--list-url"))),
                                QString::fromStdString(options->at("--installed")));
        return std::unique_ptr<QObject>(std::move(updater));
    });
}

int UpdateDownloadCommand(const Arguments& arguments) {
    const auto options = Options(arguments, {"--url", "--sha256", "--size"}, {"--time-limit-ms"});
    if (!options) {
        return UsageError("update-download");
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
    if (options->count("--time-limit-ms"))
        request.totalTimeoutMs = std::atoi(options->at("--time-limit-ms").c_str());
    return RunEventLoop([&] {
        auto download = std::make_unique<update::CUpdateThread>(request);
        QObject::connect(download.get(), &update::CUpdateThread::Finished,
                         [](const update::DownloadOutcome& outcome) {
                             const nlohmann::json line = {
                                 {"ok", outcome.result == update::DownloadResult::Downloaded},
                                 {"path", outcome.path.toStdString()},
                                 {"error", outcome.error.toStdString()}};
                             std::printf("%s\n", line.dump().c_str());
                             QCoreApplication::exit(0);
                         });
        download->Start();
        return std::unique_ptr<QObject>(std::move(download));
    });
}

}  // namespace pelmora::harness
