#pragma once
// The update check: fetches the version list and compares it with the installed version. One
// object lives for the whole run; the check never blocks the caller, it reports by signal and
// leaves its findings in the object for the download.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "update/VersionList.h"

class QNetworkReply;

namespace pelmora::update {

enum UpdateCheckResult : int {
    kUpdateListed = 1,
    kMajorListed = 2,
    kBothListed = 3,
    kNoConnection = 4,    // the server could not be reached (or timed out)
    kListUnreadable = 5,  // an error status, a broken transfer or a list too long
    kNotConfigured = 8,   // no usable installed version, program name or update address
    kNothingNewer = 9,
};

class CAutoUpdater : public QObject {
    Q_OBJECT
  public:
    explicit CAutoUpdater(QObject* parent = nullptr);

    // Starts a check of the list at listUrl against the installed version; a check still
    // running is dropped. CheckFinished always follows, also for results found at once.
    void CheckForUpdate(const QUrl& listUrl, const QString& installedVersion);

    // Counts the checks started: a caller that waits for its own check's CheckFinished compares
    // it with the number its check got, as a newer check drops a running one unanswered.
    int CheckNumber() const { return checkNumber_; }

    // The installer to offer: the major upgrade when one is listed, else the update.
    std::optional<ListedInstaller> ChosenInstaller() const;

    // Findings of the last check.
    QUrl ListUrl;
    QString UpdateVersion, UpdateFile;
    QString MajorVersion, MajorFile;
    bool UpdateFound = false;
    bool MajorFound = false;
    // Settings of the transfers.
    bool AllowLoopbackHttp = false;  // tests and the test harness only
    int TimeoutMs = 30000;           // without data for this long, a transfer is given up

    // The longest version list accepted.
    static constexpr qsizetype kMaxListBytes = 4096;

  signals:
    void CheckFinished(int result);

  private:
    void Get(const QUrl& url);
    void ReadList();
    void Finish(int result);
    void ListReceived();

    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    QByteArray list_;
    bool tooLong_ = false;
    int redirects_ = 0;  // followed in this check
    int checkNumber_ = 0;
    VersionNumber installed_{};
    VersionListFindings findings_;
};

}  // namespace pelmora::update
