/*
 * Downloads an installer on a worker thread that CUpdateThread owns. Start checks the address,
 * file name and checksum, creates "<name>.part" exclusively in the download folder and starts the
 * request; ReadChunks writes each body chunk to that file and into the hash, bounded by the
 * expected or the largest allowed size; ReplyFinished follows redirects, then checks the outcome,
 * length and hash, syncs the file and renames it to its final name. Every failure goes through
 * Fail, which ends the download, removes the part file and emits Finished. Cancelling is an atomic
 * flag shared by both classes: CUpdateThread sets it and the worker polls it.
 */
#include "update/InstallerDownload.h"

#include <fcntl.h>
#include <unistd.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cerrno>

#include "app/AppStrings.h"
#include "update/UpdateNetwork.h"
#include "update/VersionList.h"

namespace pelmora::update {
namespace {

constexpr qint64 kChunkBytes = 64 * 1024;
constexpr int kProgressIntervalMs = 100;
// A body of a status of 300 or more is counted and thrown away; past this many bytes the reply is
// aborted.
constexpr qint64 kMaxErrorPageBytes = 64 * 1024;

QString ErrnoText(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what), ShownSystemError(errno));
}

}  // namespace

InstallerDownload::InstallerDownload(InstallerRequest request,
                                     std::shared_ptr<const std::atomic<bool>> cancel)
    : request_(std::move(request)),
      cancel_(std::move(cancel)),
      network_(new QNetworkAccessManager(this)),
      deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    // One deadline covers the whole download, redirects included; Fail aborts the reply and
    // removes the part file.
    connect(deadline_, &QTimer::timeout, this, [this] {
        Fail(DownloadResult::TransferFailed, QStringLiteral("the download took longer than %1 s")
                                                 .arg(request_.totalTimeoutMs / 1000.0));
    });
}

InstallerDownload::~InstallerDownload() {
    // Disconnected before the abort so the finished signal abort emits does not reach
    // ReplyFinished during destruction; a download that never ended leaves no part file.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
    if (!ended_) RemovePartial();
}

void InstallerDownload::Start() {
    if (cancel_->load()) return Fail(DownloadResult::Cancelled, QStringLiteral("cancelled"));
    if (!IsAllowedUpdateUrl(request_.url, request_.allowLoopbackHttp)) {
        return Fail(DownloadResult::ServerRefused,
                    QStringLiteral("not an https address: %1").arg(request_.url.toString()));
    }
    fileName_ = request_.url.fileName();
    if (!IsSafeFileName(fileName_)) {
        return Fail(DownloadResult::ServerRefused,
                    QStringLiteral("not a plain file name: %1").arg(fileName_));
    }
    // A SHA-256 is 64 hex digits; without one the installer could not be verified, so nothing is
    // fetched.
    if (request_.sha256.size() != 64) {
        return Fail(DownloadResult::Damaged, QStringLiteral("no checksum to verify against"));
    }
    folder_ = OpenDownloadFolder();
    if (!folder_.fd.IsOpen()) return Fail(DownloadResult::TransferFailed, folder_.error);
    partName_ = fileName_ + QStringLiteral(".part");
    const QByteArray part = partName_.toLocal8Bit();
    // A part file left by a crash is ours to replace; a new one is created exclusively.
    ::unlinkat(folder_.fd.Get(), part.constData(), 0);
    // O_EXCL with O_NOFOLLOW makes the open fail, rather than write through it, if a file or link
    // appears at the name after the unlink.
    file_.Reset(::openat(folder_.fd.Get(), part.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file_.IsOpen()) {
        // Cleared so RemovePartial never deletes a file this download did not create.
        partName_.clear();
        return Fail(DownloadResult::TransferFailed, ErrnoText("cannot create the download file"));
    }
    // 0 means the size is unknown; AcceptLength may then take it from the Content-Length header.
    expected_ = request_.expectedSize;
    sinceProgress_.start();
    deadline_->start(request_.totalTimeoutMs);
    Get(request_.url);
}

void InstallerDownload::Get(const QUrl& url) {
    reply_ = network_->get(UpdateRequest(url, request_.timeoutMs));
    connect(reply_, &QNetworkReply::readyRead, this, &InstallerDownload::ReadChunks);
    connect(reply_, &QNetworkReply::finished, this, &InstallerDownload::ReplyFinished);
}

void InstallerDownload::Abort() {
    if (reply_) reply_->abort();
}

// Runs once, at the first body data of a success status or at the end. With expected_ 1000, an
// announced 1200 is over the cap and 900 is a mismatch; with expected_ 0, an announced 5000 under
// kMaxInstallerBytes becomes expected_.
bool InstallerDownload::AcceptLength() {
    if (lengthChecked_) return true;
    lengthChecked_ = true;
    const QVariant header = reply_->header(QNetworkRequest::ContentLengthHeader);
    // Without a header the running byte count in ReadChunks is the only bound.
    if (!header.isValid()) return true;
    const qint64 announced = header.toLongLong();
    const qint64 cap = expected_ != 0 ? expected_ : kMaxInstallerBytes;
    if (announced > cap) {
        Fail(DownloadResult::Damaged,
             QStringLiteral("the server announces %1 bytes, more than the %2 allowed")
                 .arg(announced)
                 .arg(cap));
        return false;
    }
    if (expected_ != 0 && announced != expected_) {
        Fail(DownloadResult::Damaged, QStringLiteral("the server announces %1 bytes, expected %2")
                                          .arg(announced)
                                          .arg(expected_));
        return false;
    }
    expected_ = announced;
    return true;
}

void InstallerDownload::ReadChunks() {
    if (ended_ || !reply_) return;
    if (cancel_->load()) return reply_->abort();
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() >= 300) {
        // An error page or the body of a redirect being followed is not the installer: it is
        // dropped, and ReplyFinished reports the status. An endless one is cut off.
        dropped_ += reply_->readAll().size();
        if (dropped_ > kMaxErrorPageBytes) reply_->abort();
        return;
    }
    if (!AcceptLength()) return;
    // The limit is checked before each write, so a body too long is refused without the chunk that
    // crosses it: with a limit of 100000 and 98304 bytes received, the next 65536-byte chunk
    // brings 163840 and fails unwritten.
    while (reply_ && reply_->bytesAvailable() > 0) {
        const QByteArray chunk = reply_->read(kChunkBytes);
        received_ += chunk.size();
        const qint64 limit = expected_ != 0 ? expected_ : kMaxInstallerBytes;
        if (received_ > limit) {
            return Fail(DownloadResult::Damaged,
                        QStringLiteral("more than the %1 bytes expected").arg(limit));
        }
        if (!WriteAll(chunk)) {
            return Fail(DownloadResult::TransferFailed, ErrnoText("cannot write the download"));
        }
        hash_.addData(chunk);
    }
    // Progress is sent at most every 100 ms here; the end of a good download always sends a last
    // one.
    if (sinceProgress_.elapsed() >= kProgressIntervalMs) {
        sinceProgress_.restart();
        emit Progress(received_, expected_);
    }
}

// write may be interrupted by a signal or write only part of the chunk: EINTR is retried and a
// partial write advances the pointer; any other failure returns false, and a negative result
// leaves errno for ErrnoText.
bool InstallerDownload::WriteAll(const QByteArray& chunk) {
    const char* data = chunk.constData();
    qsizetype left = chunk.size();
    while (left > 0) {
        const ssize_t written = ::write(file_.Get(), data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

void InstallerDownload::ReplyFinished() {
    if (ended_) return;
    // Data that arrived with finished is read first; that read may itself fail the download, hence
    // the second ended_ check.
    if (reply_->bytesAvailable() > 0) ReadChunks();
    if (ended_) return;
    if (cancel_->load()) return Fail(DownloadResult::Cancelled, QStringLiteral("cancelled"));
    // After kMaxRedirects redirects have been followed, the next one fails; each redirect's body
    // was dropped in ReadChunks by its status.
    if (const QUrl next = RedirectTarget(*reply_, request_.allowLoopbackHttp); !next.isEmpty()) {
        if (redirects_ == kMaxRedirects) {
            return Fail(DownloadResult::ServerRefused,
                        QStringLiteral("the server redirects in a loop"));
        }
        ++redirects_;
        reply_->disconnect(this);
        reply_->deleteLater();
        return Get(next);
    }
    switch (ClassifyReply(*reply_)) {
        case NetworkOutcome::NoConnection:
            return Fail(DownloadResult::NoConnection, reply_->errorString());
        case NetworkOutcome::ServerRefused:
            return Fail(DownloadResult::ServerRefused, reply_->errorString());
        case NetworkOutcome::Interrupted:
            return Fail(DownloadResult::TransferFailed, reply_->errorString());
        case NetworkOutcome::Ok:
            break;
    }
    if (!AcceptLength()) return;
    // Checked only when a size is known, from the request or the header.
    if (expected_ != 0 && received_ != expected_) {
        return Fail(DownloadResult::TransferFailed,
                    QStringLiteral("%1 of %2 bytes received").arg(received_).arg(expected_));
    }
    // The expected checksum is lowered so an upper-case one in the list still matches the
    // lower-case hex of the result.
    if (hash_.result().toHex() != request_.sha256.toLower()) {
        return Fail(DownloadResult::Damaged, QStringLiteral("the SHA-256 does not match"));
    }
    // The data is made to reach the disk before the file takes its final name.
    if (::fsync(file_.Get()) != 0) {
        return Fail(DownloadResult::TransferFailed, ErrnoText("cannot write the download"));
    }
    file_.Reset();
    const QByteArray part = partName_.toLocal8Bit();
    const QByteArray final = fileName_.toLocal8Bit();
    if (::renameat(folder_.fd.Get(), part.constData(), folder_.fd.Get(), final.constData()) != 0) {
        return Fail(DownloadResult::TransferFailed, ErrnoText("cannot name the download"));
    }
    // Set only after the rename, so the destructor leaves the finished file alone.
    ended_ = true;
    deadline_->stop();
    emit Progress(received_, expected_);
    emit Finished({DownloadResult::Downloaded, folder_.path + QLatin1Char('/') + fileName_, {}});
}

void InstallerDownload::Fail(DownloadResult result, const QString& error) {
    // Set first so signals still queued for this object find ReadChunks and ReplyFinished
    // returning at once.
    ended_ = true;
    deadline_->stop();
    if (reply_) {
        reply_->disconnect(this);
        if (!reply_->isFinished()) reply_->abort();
    }
    RemovePartial();
    emit Finished({result, {}, error});
}

// Closes the descriptor before unlinking; does nothing when no part file was created or the folder
// never opened.
void InstallerDownload::RemovePartial() {
    file_.Reset();
    if (partName_.isEmpty() || !folder_.fd.IsOpen()) return;
    ::unlinkat(folder_.fd.Get(), partName_.toLocal8Bit().constData(), 0);
    partName_.clear();
}

CUpdateThread::CUpdateThread(InstallerRequest request, QObject* parent)
    : QObject(parent), download_(new InstallerDownload(std::move(request), cancel_)) {
    // DownloadOutcome crosses from the worker thread to this object's thread in queued Finished
    // signals.
    qRegisterMetaType<DownloadOutcome>();
    download_->moveToThread(&thread_);
    // Deleted on its own thread as that thread ends, not by a deferred delete: one posted while
    // the application winds down is never run.
    connect(
        &thread_, &QThread::finished, download_,
        [this] {
            // QThread::finished is emitted from the ending thread, and the direct connection runs
            // this there.
            delete download_;
            download_ = nullptr;
        },
        Qt::DirectConnection);
    connect(download_, &InstallerDownload::Progress, this, &CUpdateThread::Progress);
    connect(download_, &InstallerDownload::Finished, this, &CUpdateThread::Finished);
    thread_.setObjectName(QStringLiteral("update download"));
}

CUpdateThread::~CUpdateThread() {
    cancel_->store(true);
    // Quitting and waiting lets the finished handler delete download_ on its own thread and null
    // it, so the delete below acts only when the thread never ran.
    if (thread_.isRunning()) {
        thread_.quit();
        thread_.wait();
    }
    delete download_;
}

void CUpdateThread::Start() {
    thread_.start();
    // Queued so Start runs on the worker thread once its event loop runs.
    QMetaObject::invokeMethod(download_, &InstallerDownload::Start, Qt::QueuedConnection);
}

void CUpdateThread::Cancel() {
    // The flag is seen at once by a Start not yet run and by the next ReadChunks; Abort is queued
    // to run on the worker thread, where the reply lives, and its finished signal leads
    // ReplyFinished to report Cancelled.
    cancel_->store(true);
    if (download_)
        QMetaObject::invokeMethod(download_, &InstallerDownload::Abort, Qt::QueuedConnection);
}

}  // namespace pelmora::update
