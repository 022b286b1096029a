#pragma once
// The installer download. It runs on its own thread (CUpdateThread) and knows nothing of the
// wizard: it reports by queued signals and is stopped through an atomic flag.
#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <memory>

#include "update/DownloadFolder.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace pelmora::update {

struct InstallerRequest {
    QUrl url;           // its last segment names the file written
    QByteArray sha256;  // the published checksum, 64 hex digits
    // The installer's length as the version list gives it: the most that is read, and the
    // only length a server may announce. 0: unknown, kMaxInstallerBytes is the most then.
    qint64 expectedSize = 0;
    bool allowLoopbackHttp = false;
    int timeoutMs = 30000;  // without any data
    // The whole download, however slowly the data comes.
    int totalTimeoutMs = 30 * 60 * 1000;
};

enum class DownloadResult {
    Downloaded,
    NoConnection,
    ServerRefused,
    TransferFailed,
    Damaged,
    Cancelled
};

struct DownloadOutcome {
    DownloadResult result = DownloadResult::TransferFailed;
    QString path;   // the verified installer; set only when Downloaded
    QString error;  // what went wrong, in English, for the log and the harness
};

// The largest installer accepted when the version list does not say how long it is.
inline constexpr qint64 kMaxInstallerBytes = qint64{2} << 30;

// Writes "<name>.part" in the download folder (created exclusively, never through a link),
// checks the length and the SHA-256, and only then renames it to its name. Anything that ends
// otherwise, a cancel or the object's destruction included, deletes the partial file.
class InstallerDownload : public QObject {
    Q_OBJECT
  public:
    InstallerDownload(InstallerRequest request, std::shared_ptr<const std::atomic<bool>> cancel);
    ~InstallerDownload() override;

    void Start();
    void Abort();

  signals:
    void Progress(qint64 received, qint64 expected);  // expected 0 when unknown
    void Finished(const pelmora::update::DownloadOutcome& outcome);

  private:
    void Get(const QUrl& url);
    void ReadChunks();
    void ReplyFinished();
    bool AcceptLength();
    bool WriteAll(const QByteArray& chunk);
    void Fail(DownloadResult result, const QString& error);
    void RemovePartial();

    InstallerRequest request_;
    std::shared_ptr<const std::atomic<bool>> cancel_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    DownloadFolder folder_;
    QString fileName_, partName_;
    UniqueFd file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    qint64 received_ = 0;
    qint64 dropped_ = 0;  // bytes of error pages and redirects
    int redirects_ = 0;   // followed so far
    qint64 expected_ = 0;
    bool lengthChecked_ = false;
    bool ended_ = false;
    QElapsedTimer sinceProgress_;
    QTimer* deadline_;
};

// The download on a thread of its own. Destroying it cancels the download and waits for the
// thread, which only ever runs short steps between network events.
class CUpdateThread : public QObject {
    Q_OBJECT
  public:
    explicit CUpdateThread(InstallerRequest request, QObject* parent = nullptr);
    ~CUpdateThread() override;

    void Start();
    void Cancel();

  signals:
    void Progress(qint64 received, qint64 expected);
    void Finished(const pelmora::update::DownloadOutcome& outcome);

  private:
    QThread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    InstallerDownload* download_;
};

}  // namespace pelmora::update

Q_DECLARE_METATYPE(pelmora::update::DownloadOutcome)
