/*
 * Runs one update check at a time: CheckForUpdate resets the findings and checks the installed
 * version and the address, then Get starts a request whose body ReadList gathers, and ListReceived
 * follows redirects, classifies the outcome, parses the list and fills the public findings before
 * Finish emits CheckFinished. Only one reply is in flight, held in reply_. deadline_ is started
 * once per check and spans every redirect; when it fires it aborts the current reply, which then
 * reaches ListReceived through its finished signal. checkNumber_ lets a queued early result of a
 * dropped check be ignored.
 */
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
        // Disconnecting before the abort keeps the old reply's finished signal, which abort emits,
        // from reaching ListReceived and reporting for the new check.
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
    redirects_ = 0;

    const std::optional<VersionNumber> installed = ParseInstalledVersion(installedVersion);
    if (!installed || !IsAllowedUpdateUrl(listUrl, AllowLoopbackHttp)) {
        // Reported from the event loop like every other result, so callers connect first.
        QMetaObject::invokeMethod(
            this,
            [this, number = checkNumber_] {
                // A newer check started before this queued call runs has raised checkNumber_, so
                // the stale result is swallowed.
                if (number == checkNumber_) emit CheckFinished(kNotConfigured);
            },
            Qt::QueuedConnection);
        return;
    }
    installed_ = *installed;
    Get(listUrl);
    deadline_.start(3 * TimeoutMs);
}

void CAutoUpdater::Get(const QUrl& url) {
    list_.clear();
    tooLong_ = false;
    reply_ = network_.get(UpdateRequest(url, TimeoutMs));
    connect(reply_, &QNetworkReply::readyRead, this, &CAutoUpdater::ReadList);
    connect(reply_, &QNetworkReply::finished, this, &CAutoUpdater::ListReceived);
}

void CAutoUpdater::ReadList() {
    // Asks for at most one byte past the cap, so a list that is too long is known without
    // buffering the rest: with 4000 bytes held, the read asks for 97 at most.
    list_ += reply_->read(kMaxListBytes + 1 - list_.size());
    if (list_.size() > kMaxListBytes) {
        tooLong_ = true;
        reply_->abort();
    }
}

void CAutoUpdater::ListReceived() {
    QNetworkReply* reply = reply_;
    // Cleared before a redirect's Get sets a new reply; deleteLater keeps the old one usable for
    // the rest of this slot.
    reply_ = nullptr;
    reply->deleteLater();
    // A redirect's own body, read so far, is dropped with the step.
    if (const QUrl next = RedirectTarget(*reply, AllowLoopbackHttp);
        !next.isEmpty() && redirects_ < kMaxRedirects) {
        ++redirects_;
        return Get(next);
    }
    deadline_.stop();
    // Takes bytes still buffered after the last readyRead, with the same one-byte-over cap.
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
    // A list naming both a major upgrade and an update gives kBothListed; only the major gives
    // kMajorListed.
    if (MajorFound) return Finish(UpdateFound ? kBothListed : kMajorListed);
    Finish(UpdateFound ? kUpdateListed : kNothingNewer);
}

void CAutoUpdater::Finish(int result) { emit CheckFinished(result); }

std::optional<ListedInstaller> CAutoUpdater::ChosenInstaller() const {
    return findings_.major ? findings_.major : findings_.update;
}

}  // namespace pelmora::update
