#include "update/AutoUpdater.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>

#include "update/UpdateNetwork.h"

namespace pelmora::update {

CAutoUpdater::CAutoUpdater(QObject* parent) : QObject(parent) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    deadline_.setSingleShot(true);
    // A server that trickles its list never holds the wizard longer than a few timeouts.
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (reply_) reply_->abort();
    });
}

void CAutoUpdater::CheckForUpdate(const QUrl& listUrl, const QString& installedVersion) {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    ++checkNumber_;
    ListUrl = listUrl;
    UpdateVersion.clear();
    UpdateFile.clear();
    MajorVersion.clear();
    MajorFile.clear();
    UpdateFound = MajorFound = false;
    findings_ = {};
    list_.clear();
    tooLong_ = false;

    const std::optional<VersionNumber> installed = ParseInstalledVersion(installedVersion);
    if (!installed || !IsAllowedUpdateUrl(listUrl, AllowLoopbackHttp)) {
        // Reported from the event loop like every other result, so callers connect first.
        QMetaObject::invokeMethod(
            this,
            [this, number = checkNumber_] {
                if (number == checkNumber_) emit CheckFinished(kNotConfigured);
            },
            Qt::QueuedConnection);
        return;
    }
    installed_ = *installed;
    reply_ = network_.get(UpdateRequest(listUrl, TimeoutMs));
    GuardRedirects(reply_, AllowLoopbackHttp);
    connect(reply_, &QNetworkReply::readyRead, this, &CAutoUpdater::ReadList);
    connect(reply_, &QNetworkReply::finished, this, &CAutoUpdater::ListReceived);
    deadline_.start(3 * TimeoutMs);
}

void CAutoUpdater::ReadList() {
    list_ += reply_->read(kMaxListBytes + 1 - list_.size());
    if (list_.size() > kMaxListBytes) {
        tooLong_ = true;
        reply_->abort();
    }
}

void CAutoUpdater::ListReceived() {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    deadline_.stop();
    if (!tooLong_ && reply->isOpen() && reply->bytesAvailable() > 0) {
        list_ += reply->read(kMaxListBytes + 1 - list_.size());
        tooLong_ = list_.size() > kMaxListBytes;
    }
    switch (ClassifyReply(*reply)) {
        case NetworkOutcome::NoConnection:
            return Finish(kNoConnection);
        case NetworkOutcome::ServerRefused:
        case NetworkOutcome::Interrupted:
            return Finish(kListUnreadable);
        case NetworkOutcome::Ok:
            break;
    }
    if (tooLong_) return Finish(kListUnreadable);

    findings_ = ParseVersionList(list_, installed_);
    if (findings_.update) {
        UpdateFound = true;
        UpdateVersion = VersionText(findings_.update->version);
        UpdateFile = findings_.update->file;
    }
    if (findings_.major) {
        MajorFound = true;
        MajorVersion = VersionText(findings_.major->version);
        MajorFile = findings_.major->file;
    }
    if (MajorFound) return Finish(UpdateFound ? kBothListed : kMajorListed);
    Finish(UpdateFound ? kUpdateListed : kNothingNewer);
}

void CAutoUpdater::Finish(int result) { emit CheckFinished(result); }

std::optional<ListedInstaller> CAutoUpdater::ChosenInstaller() const {
    return findings_.major ? findings_.major : findings_.update;
}

}  // namespace pelmora::update
