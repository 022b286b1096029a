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

// A GET that always asks the server (no cache) and gives up after timeoutMs without data. It
// follows no redirect: its owner does, with a new request for each step (see RedirectTarget).
// Qt, following a redirect itself, unhooks the earlier steps' transfer objects from the end of
// its transfer thread, which would otherwise delete them: one whose own deletion is still queued
// when the network object is destroyed (a busy machine) is then never freed, nor that thread's
// data.
QNetworkRequest UpdateRequest(const QUrl& url, int timeoutMs);

// The address a finished reply redirects to, resolved against the reply's own, when it may be
// followed: a redirect status, no error, and an address IsAllowedUpdateUrl accepts. Empty for
// anything else, which ClassifyReply then reports (a redirect status is ServerRefused).
// At most kMaxRedirects are followed; a server that redirects once more sends us round in a loop.
inline constexpr int kMaxRedirects = 10;
QUrl RedirectTarget(const QNetworkReply& reply, bool allowLoopbackHttp);

// How a finished reply went: the server was never reached, it answered with an error status,
// or the transfer broke off after the answer began.
enum class NetworkOutcome { Ok, NoConnection, ServerRefused, Interrupted };
NetworkOutcome ClassifyReply(const QNetworkReply& reply);

}  // namespace pelmora::update
