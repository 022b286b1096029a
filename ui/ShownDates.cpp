#include "ui/ShownDates.h"

#include <QDateTime>

namespace pelmora {
namespace {

// Japanese writes the year first and the weekday after the date.
bool YearFirst(const QLocale& locale) { return locale.language() == QLocale::Japanese; }

QDateTime LocalTimeOf(std::time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return {};
    return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, local.tm_sec));
}

}  // namespace

QString ShownDateFormat(const QLocale& locale) {
    return YearFirst(locale) ? QStringLiteral("yyyy/MM/dd (ddd)")
                             : QStringLiteral("ddd d MMM yyyy");
}

QString ShownDateText(std::time_t localMidnight, const QLocale& locale) {
    return locale.toString(LocalTimeOf(localMidnight).date(), ShownDateFormat(locale));
}

QString FileTimeText(std::time_t when, const QLocale& locale) {
    if (when <= 0) return {};
    const QDateTime local = LocalTimeOf(when);
    if (!local.isValid()) return {};
    QString format = ShownDateFormat(locale) + QStringLiteral(" HH:mm:ss");
    if (locale.language() == QLocale::English) format = QStringLiteral("ddd MMM dd HH:mm:ss yyyy");
    return locale.toString(local, format);
}

}  // namespace pelmora
