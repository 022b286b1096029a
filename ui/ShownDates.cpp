#include "ui/ShownDates.h"

#include <QDateTime>
#include <QFontMetrics>

namespace pelmora {
namespace {

// The forms that differ from "ddd d MMM yyyy": Japanese puts the year first and the weekday
// after the date, German marks the day with a point.
struct LanguageDateFormat {
    QLocale::Language Language;
    const char* Format;
};
constexpr LanguageDateFormat kDateFormats[] = {
    {QLocale::Japanese, "yyyy/MM/dd (ddd)"},
    {QLocale::German, "ddd, d. MMM yyyy"},
};

QDateTime LocalTimeOf(std::time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return {};
    return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, local.tm_sec));
}

}  // namespace

QString ShownDateFormat(const QLocale& locale) {
    for (const LanguageDateFormat& form : kDateFormats) {
        if (form.Language == locale.language()) return QString::fromLatin1(form.Format);
    }
    return QStringLiteral("ddd d MMM yyyy");
}

int WidestShownDate(const QFontMetrics& font, const QLocale& locale) {
    const QString format = ShownDateFormat(locale);
    int widest = 0;
    // Every month and weekday name, with two-digit days (2026 starts on a Thursday).
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
        widest = std::max(widest, font.horizontalAdvance(locale.toString(day, format)));
    }
    return widest;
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
