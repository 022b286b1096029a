#include "ui/ShownDates.h"

#include <QDateTime>
#include <QFontMetrics>
#include <vector>

#include "platform/LocalMidnight.h"
#include "platform/WallClock.h"

namespace pelmora {
namespace {

// The forms that differ from "d MMM yyyy" and, for whole file times, "ddd d MMM yyyy HH:mm:ss":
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

// Japanese writes a mark after each part of a date ("2012年7月24日"): read as a separator.
bool IsDatePartMark(QChar c) { return c == u'\u5E74' || c == u'\u6708' || c == u'\u65E5'; }

// A run of digits as typed.
struct TypedNumber {
    int Value = 0;
    qsizetype Digits = 0;
};

// The month a word names in a language: its whole long or short name, or a start of at least
// three letters that fits one month only ("jui" in French could be June or July).
int MonthNamed(const QString& word, const QLocale& locale) {
    int found = 0;
    for (int month = 1; month <= 12; ++month) {
        const QString longName = TypedName(locale.monthName(month, QLocale::LongFormat));
        const QString shortName = TypedName(locale.monthName(month, QLocale::ShortFormat));
        if (word == longName || word == shortName) return month;
        if (word.size() >= 3 && (longName.startsWith(word) || shortName.startsWith(word))) {
            if (found != 0) return 0;
            found = month;
        }
    }
    return found;
}

// Words a date may carry besides its parts: a weekday's name, and the words a language's long
// date puts between them (the Spanish "de").
bool IsFillerWord(const QString& word, const QLocale& locale) {
    for (int day = 1; day <= 7; ++day) {
        for (const QLocale::FormatType form : {QLocale::LongFormat, QLocale::ShortFormat}) {
            const QString name = TypedName(locale.dayName(day, form));
            if (word == name || (word.size() >= 3 && name.startsWith(word))) return true;
        }
    }
    // The literal texts of a date format stand between single quotes.
    const QStringList parts = locale.dateFormat(QLocale::LongFormat).split(u'\'');
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        if (TypedName(parts[i]).split(u' ', Qt::SkipEmptyParts).contains(word)) return true;
    }
    return false;
}

QDate DateOf(const TypedNumber& year, int month, const TypedNumber& day) {
    if (day.Digits > 2 || (year.Digits != 4 && year.Digits != 2)) return {};
    return QDate(year.Digits == 2 ? 2000 + year.Value : year.Value, month, day.Value);
}

}  // namespace

QString TypedName(const QString& name) {
    QString typed;
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing && c != u'.') typed += c.toLower();
    }
    return typed;
}

QDate ReadTypedDate(const QString& typed, const QLocale& locale) {
    std::vector<TypedNumber> numbers;
    int namedMonth = 0;
    QString word;
    bool inNumber = false;
    // Ends the word being read; false when it is none a date may hold.
    const auto endWord = [&]() {
        if (word.isEmpty()) return true;
        const QString name = TypedName(word);
        word.clear();
        int month = MonthNamed(name, locale);
        if (month == 0) month = MonthNamed(name, QLocale(QLocale::English));
        if (month != 0 && namedMonth == 0) {
            namedMonth = month;
            return true;
        }
        return month == 0 && IsFillerWord(name, locale);
    };
    for (const QChar c : typed) {
        if (c.isDigit()) {
            if (!endWord()) return {};
            if (!inNumber) numbers.push_back({});
            inNumber = true;
            TypedNumber& number = numbers.back();
            if (++number.Digits > 4) return {};
            number.Value = number.Value * 10 + c.digitValue();
            continue;
        }
        inNumber = false;
        if (c.isLetter() && !IsDatePartMark(c)) {
            word += c;
        } else if (!endWord()) {
            return {};
        }
    }
    if (!endWord()) return {};

    if (namedMonth != 0) {
        // The day and the year around a month's name: the year has four digits, or comes last.
        if (numbers.size() != 2) return {};
        const TypedNumber& first = numbers[0];
        const TypedNumber& second = numbers[1];
        return first.Digits == 4 ? DateOf(first, namedMonth, second)
                                 : DateOf(second, namedMonth, first);
    }
    if (numbers.size() != 3) return {};
    const TypedNumber& first = numbers[0];
    if (first.Digits == 4) {
        if (numbers[1].Digits > 2) return {};
        return DateOf(first, numbers[1].Value, numbers[2]);
    }
    // Year last: day and month in the language's order; the other order where only it makes
    // a date ("24/07/2012" in English).
    const TypedNumber& second = numbers[1];
    const TypedNumber& year = numbers[2];
    if (first.Digits > 2 || second.Digits > 2) return {};
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    const bool monthFirst = shortForm.indexOf(u'M') < shortForm.indexOf(u'd');
    const QDate languageOrder =
        monthFirst ? DateOf(year, first.Value, second) : DateOf(year, second.Value, first);
    if (languageOrder.isValid()) return languageOrder;
    return monthFirst ? DateOf(year, second.Value, first) : DateOf(year, first.Value, second);
}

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
    return locale.toString(local, QLocale::ShortFormat);
}

QString FileTimeWholeText(std::time_t when, const QLocale& locale) {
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

QDate LocalDateOf(std::time_t moment) {
    const CalendarDay day = LocalDayOf(moment);
    return QDate(day.Year, day.Month, day.Day);
}

std::time_t LocalMidnightOf(const QDate& date) {
    return LocalMidnight(date.year(), date.month(), date.day());
}

QDate LocalToday() { return LocalDateOf(WallClockNow()); }

}  // namespace pelmora
