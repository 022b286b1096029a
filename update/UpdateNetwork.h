#pragma once
// Addresses and requests of the update server, shared by the check and the download.
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace pelmora::update {

// Only https reaches the update server. Plain http to this machine's loopback address is
// accepted when allowLoopbackHttp is set, which only the tests and the test harness do.
bool IsAllowedUpdateUrl(const QUrl& url, bool allowLoopbackHttp);

// "<address>/upgrade/<ExeName>/<ExeName>.txt"; an empty URL when the address is not a usable
// absolute URL or ExeName is not a plain file name.
QUrl VersionListUrl(const QUrl& address, const QString& exeName);

// The listed installer, in the folder of the version list.
QUrl InstallerUrl(const QUrl& listUrl, const QString& file);

// A GET that always asks the server (no cache), gives up after timeoutMs without data, and
// follows only redirects that IsAllowedUpdateUrl accepts, at most kMaxRedirects of them (see
// GuardRedirects); one more ends the reply, and EndedInRedirectLoop then says so.
inline constexpr int kMaxRedirects = 10;
QNetworkRequest UpdateRequest(const QUrl& url, int timeoutMs);
void GuardRedirects(QNetworkReply* reply, bool allowLoopbackHttp);
bool EndedInRedirectLoop(const QNetworkReply& reply);

// How a finished reply went: the server was never reached, it answered with an error status,
// or the transfer broke off after the answer began.
enum class NetworkOutcome { Ok, NoConnection, ServerRefused, Interrupted };
NetworkOutcome ClassifyReply(const QNetworkReply& reply);

}  // namespace pelmora::update
