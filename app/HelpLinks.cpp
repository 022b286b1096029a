#include "app/HelpLinks.h"

#include <QDesktopServices>

#include "app/LanguageCatalogs.h"

namespace pelmora {

QUrl WebLink(const QString& link) {
    // Strict parsing of the trimmed text. Only http or https with a host passes, otherwise the
    // result is an empty, invalid QUrl.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
        return QUrl();
    return url;
}

bool OpenWebLink(const QString& link) {
    const QUrl url = WebLink(link);
    // An invalid link returns false without asking the desktop to open anything.
    return url.isValid() && QDesktopServices::openUrl(url);
}

// Topic "index" gives qrc:/help/<language code>/index.html.
QUrl HelpPage(int languageIndex, const QString& topic) {
    return QUrl(QStringLiteral("qrc:/help/") + LanguageCode(languageIndex) + QLatin1Char('/') +
                topic + QStringLiteral(".html"));
}

}  // namespace pelmora
