#include "ui/DatePicker.h"

#include <QKeyEvent>

#include "ui/ShownDates.h"

namespace pelmora {
namespace {

// A month's name as typed: lower case, without the points of abbreviations.
QString Typable(QString name) { return name.remove(u'.').toLower(); }

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    ApplyLanguage();
}

void DatePicker::ApplyLanguage() {
    setLocale(QLocale());
    setDisplayFormat(ShownDateFormat());
    typedMonth_.clear();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    typedMonth_.clear();
    QDateEdit::focusOutEvent(event);
}

// A click may choose another part of the date: typing starts afresh.
void DatePicker::mousePressEvent(QMouseEvent* event) {
    typedMonth_.clear();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool monthByName = !displayFormat().contains(QLatin1String("MM")) ||
                             displayFormat().contains(QLatin1String("MMM"));
    if (monthByName && currentSection() == MonthSection && text.size() == 1 &&
        text[0].isLetterOrNumber() && TypeIntoMonth(text)) {
        event->accept();
        return;
    }
    typedMonth_.clear();
    QDateEdit::keyPressEvent(event);
}

bool DatePicker::TypeIntoMonth(const QString& text) {
    if (text[0].isDigit()) {
        // As a numeric field: "1" waits for a second digit (10 to 12), any other ends the month.
        const QString typed =
            typedMonth_.isEmpty() || !typedMonth_[0].isDigit() ? text : typedMonth_ + text;
        const int month = typed.toInt();
        if (month > 12 || (month == 0 && typed.size() == 2)) {
            typedMonth_.clear();
            return true;
        }
        if (month >= 1) SetMonth(month);
        if (typed.size() == 2 || month > 1) {
            typedMonth_.clear();
            setCurrentSectionIndex(currentSectionIndex() + 1);
            setSelectedSection(currentSection());
        } else {
            typedMonth_ = typed;
        }
        return true;
    }
    // By name: the first month whose name starts with what was typed; a letter that fits no
    // name starts the name again.
    for (const QString& typed : {typedMonth_ + text, text}) {
        const QString wanted = Typable(typed);
        for (int month = 1; month <= 12; ++month) {
            if (Typable(locale().monthName(month, QLocale::LongFormat)).startsWith(wanted) ||
                Typable(locale().monthName(month, QLocale::ShortFormat)).startsWith(wanted)) {
                typedMonth_ = typed;
                SetMonth(month);
                return true;
            }
        }
    }
    typedMonth_.clear();
    return true;
}

void DatePicker::SetMonth(int month) {
    const QDate shown = date();
    const int day = std::min(shown.day(), QDate(shown.year(), month, 1).daysInMonth());
    setDate(QDate(shown.year(), month, day));
    setSelectedSection(MonthSection);
}

}  // namespace pelmora
