#pragma once
// Dates as the form shows them: in the display language's names and order, from QLocale's
// default, which a language switch sets. These texts are only shown; every value behind them
// is kept as a number and never read back from the text.
#include <QDate>
#include <QLocale>
#include <QString>

class QFontMetrics;
#include <ctime>

namespace pelmora {

// The date pickers' and the criteria grid's form: day, month and year, short enough for a grid
// cell, and typed from the day on as in any date field ("1 Jul 2019", "1 juil. 2019",
// "1. Juli 2019", "2019/07/01").
QString ShownDateFormat(const QLocale& locale = QLocale());
// The width of the widest date of a year in that form, in a font: what a date field needs so
// that no month's name is cut.
int WidestShownDate(const QFontMetrics& font, const QLocale& locale = QLocale());
// A local midnight in that form.
QString ShownDateText(std::time_t localMidnight, const QLocale& locale = QLocale());
// The date fields' days and the local midnights the jobs keep, one for the other: the day that
// holds a moment where the user is, that day's local midnight, and today on the program's clock.
QDate LocalDateOf(std::time_t moment);
std::time_t LocalMidnightOf(const QDate& date);
QDate LocalToday();
// A name as a user types it: lower case, without accents and the points of abbreviations.
QString TypedName(const QString& name);
// The date a typed text reads as in a language, an invalid date when it reads as none. Day,
// month and year in any order the language writes them, the month by number or by name (its
// start will do, in the language or in English), with any separators: "24 Jul 2012",
// "24. Juli 2012", "24.07.2012", "7/24/2012" in English, "2012/07/24", "2012年7月24日". A year
// of two digits is in this century; a weekday's name is passed over.
QDate ReadTypedDate(const QString& typed, const QLocale& locale = QLocale());
// The file list's modification time in local time, in the language's short numeric form, to
// the minute ("12/12/26 8:11 AM", "2026/12/12 8:11"), whatever the column's width: one form
// for every row while a run widens or narrows the column. Empty when the time is not positive.
QString FileTimeText(std::time_t when, const QLocale& locale = QLocale());
// The same time whole, with weekday and seconds, for the cell's tooltip; English keeps the
// fixed form "Sat Dec 12 08:11:23 2026".
QString FileTimeWholeText(std::time_t when, const QLocale& locale = QLocale());

}  // namespace pelmora
