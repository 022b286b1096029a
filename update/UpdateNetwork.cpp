#include "update/UpdateNetwork.h"

#include <QHostAddress>
#include <QNetworkReply>

#include "update/VersionList.h"

namespace pelmora::update {
namespace {

// The redirects GuardRedirects let a reply follow. Qt ends a reply that is sent round in a
// loop without an error and without a final status, so the loop is told from the count.
constexpr char kRedirectsProperty[] = "pelmoraRedirects";

}  // namespace

bool IsAllowedUpdateUrl(const QUrl& url, bool allowLoopbackHttp) {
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
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Pelmora"));
    request.setTransferTimeout(timeoutMs);
    return request;
}

void GuardRedirects(QNetworkReply* reply, bool allowLoopbackHttp) {
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply, allowLoopbackHttp, followed = 0](const QUrl& target) mutable {
                         reply->setProperty(kRedirectsProperty, ++followed);
                         if (followed > kMaxRedirects) {
                             reply->abort();
                         } else if (IsAllowedUpdateUrl(target, allowLoopbackHttp)) {
                             emit reply->redirectAllowed();
                         } else {
                             reply->abort();
                         }
                     });
}

bool EndedInRedirectLoop(const QNetworkReply& reply) {
    const int followed = reply.property(kRedirectsProperty).toInt();
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
    return followed > kMaxRedirects || reply.error() == QNetworkReply::TooManyRedirectsError ||
           (followed > 0 && reply.error() == QNetworkReply::NoError && !answered);
}

NetworkOutcome ClassifyReply(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 300) return NetworkOutcome::ServerRefused;
    if (reply.error() == QNetworkReply::NoError) return NetworkOutcome::Ok;
    // Without a status line the server was never heard from.
    return status.isValid() ? NetworkOutcome::Interrupted : NetworkOutcome::NoConnection;
}

}  // namespace pelmora::update
