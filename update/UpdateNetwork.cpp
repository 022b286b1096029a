/*
 * Builds and judges the addresses and requests used to talk to the update server. VersionListUrl
 * derives the list's address from the configured server and InstallerUrl places a listed file
 * beside it; UpdateRequest makes the GET for each step. After each reply, RedirectTarget decides
 * whether its owner may follow another step, passing every target through IsAllowedUpdateUrl, and
 * ClassifyReply turns the finished reply into a NetworkOutcome.
 */
#include "update/UpdateNetwork.h"

#include <QHostAddress>
#include <QNetworkReply>

#include "update/VersionList.h"

namespace pelmora::update {

bool IsAllowedUpdateUrl(const QUrl& url, bool allowLoopbackHttp) {
    // An address carrying a user name or password is refused whatever its scheme.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    return allowLoopbackHttp && url.scheme() == QLatin1String("http") &&
           QHostAddress(url.host()).isLoopback();
}

QUrl VersionListUrl(const QUrl& address, const QString& exeName) {
    if (!address.isValid() || address.isRelative() || address.host().isEmpty() ||
        !IsSafeFileName(exeName)) {
        return {};
    }
    QUrl folder = address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!folder.path().endsWith(QLatin1Char('/'))) folder.setPath(folder.path() + QLatin1Char('/'));
    return folder.resolved(QUrl(QStringLiteral("upgrade/%1/%1.txt").arg(exeName)));
}

QUrl InstallerUrl(const QUrl& listUrl, const QString& file) {
    if (!IsSafeFileName(file)) return {};
    return listUrl.resolved(QUrl(file));
}

QNetworkRequest UpdateRequest(const QUrl& url, int timeoutMs) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Pelmora"));
    request.setTransferTimeout(timeoutMs);
    return request;
}

QUrl RedirectTarget(const QNetworkReply& reply, bool allowLoopbackHttp) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status < 300 || status >= 400 || location.isEmpty() ||
        reply.error() != QNetworkReply::NoError) {
        return {};
    }
    const QUrl target = reply.url().resolved(location);
    return IsAllowedUpdateUrl(target, allowLoopbackHttp) ? target : QUrl();
}

NetworkOutcome ClassifyReply(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is checked before the error, so a 404 that also carries a network error counts as
    // ServerRefused, not Interrupted.
    if (status.isValid() && status.toInt() >= 300) return NetworkOutcome::ServerRefused;
    if (reply.error() == QNetworkReply::NoError) return NetworkOutcome::Ok;
    // Without a status line the server was never heard from.
    return status.isValid() ? NetworkOutcome::Interrupted : NetworkOutcome::NoConnection;
}

}  // namespace pelmora::update
