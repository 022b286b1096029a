#include "ui/ShownDates.h"

#include <QDateTime>
#include <QFontMetrics>

namespace pelmora {
namespace {

// The forms that differ from "d MMM yyyy" and, for file times, "ddd d MMM yyyy HH:mm:ss":
// Japanese puts the year first and the weekday after the date, German marks the day with a
// point.
struct LanguageDateFormat {
    QLocale::Language Language;
    const char* Format;
    const char* FileTime;
};
constexpr LanguageDateFormat kDateFormats[] = {
    {QLocale::Japanese, "yyyy/MM/dd", "yyyy/MM/dd (ddd) HH:mm:ss"},
    {QLocale::German, "d. MMM yyyy", "ddd, d. MMM yyyy HH:mm:ss"},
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
    return QStringLiteral("d MMM yyyy");
}

int WidestShownDate(const QFontMetrics& font, const QLocale& locale) {
    const QString format = ShownDateFormat(locale);
    int widest = 0;
    // Every month's name, with two-digit days.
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
    QString format = QStringLiteral("ddd d MMM yyyy HH:mm:ss");
    if (locale.language() == QLocale::English) format = QStringLiteral("ddd MMM dd HH:mm:ss yyyy");
    for (const LanguageDateFormat& form : kDateFormats) {
        if (form.Language == locale.language()) format = QString::fromLatin1(form.FileTime);
    }
    return locale.toString(local, format);
}

QString FileTimeShortText(std::time_t when, const QLocale& locale) {
    if (when <= 0) return {};
    const QDateTime local = LocalTimeOf(when);
    return local.isValid() ? locale.toString(local, QLocale::ShortFormat) : QString();
}

}  // namespace pelmora
