#include "ui/DatePicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "state/MainFrame.h"
#include "ui/FormStrings.h"
#include "ui/ShownDates.h"

namespace pelmora {
namespace {

// Keys that end the typing of a whole date and then act on the date it reads as.
bool EndsTyping(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

bool TypesCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text[0].isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The line edit handles an event alone, without telling the date's parts: they would read the
// half-typed text as parts and put the last date back.
void GiveToText(QLineEdit* text, QEvent* event) {
    const QSignalBlocker quiet(text);
    static_cast<QObject*>(text)->event(event);
}

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
    ApplyLanguage();
}

void DatePicker::ApplyLanguage() {
    typingWhole_ = false;
    setLocale(QLocale());
    setDisplayFormat(ShownDateFormat());
    typedMonth_.clear();
}

bool DatePicker::TakeTypedDate() {
    if (!typingWhole_) return true;
    typingWhole_ = false;
    const QString typed = lineEdit()->text().trimmed();
    const QDate shown = date();
    // A field left empty has nothing to refuse: it shows its date again.
    if (typed.isEmpty()) {
        setDate(shown);
        return true;
    }
    const QDate read = ReadTypedDate(typed, locale());
    QString refusal;
    if (!read.isValid()) {
        refusal = FormText(IdTypedNotADate).arg(typed, locale().toString(shown, displayFormat()));
    } else if (read < minimumDate()) {
        refusal = FormText(IdDateBefore2000).trimmed();
    } else if (read > maximumDate()) {
        refusal =
            FormText(IdTypedAfterLatest).arg(locale().toString(maximumDate(), displayFormat()));
    }
    setDate(refusal.isEmpty() ? read : shown);
    if (refusal.isEmpty()) return true;
    emit TypedDateRefused(refusal);
    return false;
}

// While a whole date is typed every text is a date on its way; it is read when the typing ends.
QValidator::State DatePicker::validate(QString& input, int& pos) const {
    if (typingWhole_) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DatePicker::stepBy(int steps) {
    if (TakeTypedDate()) QDateEdit::stepBy(steps);
}

// Tab after a whole typed date leaves the field, as after any typed text; otherwise it moves
// between the date's parts as ever.
bool DatePicker::focusNextPrevChild(bool next) {
    if (!typingWhole_) return QDateEdit::focusNextPrevChild(next);
    TakeTypedDate();
    return QWidget::focusNextPrevChild(next);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (watched != lineEdit() || !mouse) return QDateEdit::eventFilter(watched, event);
    // A click in a typed date places the cursor in it.
    if (typingWhole_) {
        GiveToText(lineEdit(), event);
        return true;
    }
    if (type == QEvent::MouseButtonPress) typedMonth_.clear();
    if (type != QEvent::MouseButtonRelease) return false;
    // A click, not a drag, picks the part of the date under it, so that typing replaces it.
    static_cast<QObject*>(lineEdit())->event(event);
    if (!lineEdit()->hasSelectedText() && currentSection() != NoSection)
        setSelectedSection(currentSection());
    return true;
}

// Whatever brings the focus here (Tab, the grid opening its editor) selects the whole date, so
// that typing replaces it; a click into the text then picks the part under it. A window or a
// pop-up given back keeps what was selected.
void DatePicker::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        lineEdit()->selectAll();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    typedMonth_.clear();
    TakeTypedDate();
    QDateEdit::focusOutEvent(event);
}

// A click on the calendar's arrow: the calendar opens on the date typed.
void DatePicker::mousePressEvent(QMouseEvent* event) {
    typedMonth_.clear();
    TakeTypedDate();
    QDateEdit::mousePressEvent(event);
}

bool DatePicker::StartsWholeDate(const QKeyEvent& event) const {
    const QString text = lineEdit()->text();
    const bool wholeSelected = !text.isEmpty() && lineEdit()->selectedText() == text;
    return wholeSelected && (TypesCharacter(event) || event.key() == Qt::Key_Backspace ||
                             event.key() == Qt::Key_Delete || event.matches(QKeySequence::Paste));
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (typingWhole_ || StartsWholeDate(*event)) {
        if (!EndsTyping(*event)) {
            typingWhole_ = true;
            GiveToText(lineEdit(), event);
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            typingWhole_ = false;
            setDate(date());
        } else if (!TakeTypedDate()) {
            event->accept();
            return;
        }
    }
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
        const QString wanted = TypedName(typed);
        for (int month = 1; month <= 12; ++month) {
            if (TypedName(locale().monthName(month, QLocale::LongFormat)).startsWith(wanted) ||
                TypedName(locale().monthName(month, QLocale::ShortFormat)).startsWith(wanted)) {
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

void ShowTypedDateRefusals(DatePicker& picker, CMainFrame& frame) {
    QObject::connect(
        &picker, &DatePicker::TypedDateRefused, &picker,
        [&frame](const QString& message) {
            ShowMessageDialog(frame, FormText(IdProductName).toStdString(), message.toStdString(),
                              MessageBoxKind::Information, true);
        },
        Qt::QueuedConnection);
}

}  // namespace pelmora
