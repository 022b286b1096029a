#include "ui/DatePicker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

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

// Calls back once the key or mouse button held now is released and its release handled (the
// click that runs a command ends with the release).
class ReleaseWatch : public QObject {
  public:
    ReleaseWatch(std::function<void()> released, QObject* parent)
        : QObject(parent), released_(std::move(released)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                released_();
                deleteLater();
            });
        }
        return false;
    }

  private:
    std::function<void()> released_;
};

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
    ForgetPartTyping();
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
    NoteRefusal();
    emit TypedDateRefused(refusal);
    return false;
}

void DatePicker::DropTypedDate() {
    typedMonth_.clear();
    ForgetPartTyping();
    if (!typingWhole_) return;
    typingWhole_ = false;
    setDate(date());
}

void DatePicker::NoteRefusal() {
    if (refusedByThisInput_) return;
    refusedByThisInput_ = true;
    new ReleaseWatch([this] { refusedByThisInput_ = false; }, this);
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
    if (type == QEvent::MouseButtonPress) {
        typedMonth_.clear();
        ForgetPartTyping();
    }
    if (type != QEvent::MouseButtonRelease) return false;
    // A click, not a drag, picks the part of the date under it, so that typing replaces it.
    static_cast<QObject*>(lineEdit())->event(event);
    if (!lineEdit()->hasSelectedText() && currentSection() != NoSection)
        setSelectedSection(currentSection());
    return true;
}

// Whatever brings the focus here (Tab, the grid opening its editor, the window it was given in
// becoming active) selects the whole date, so that typing replaces it; a click into the text
// then picks the part under it. A window or a pop-up given back to a field that had the focus
// keeps what was selected.
void DatePicker::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    const bool givenBack =
        event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    if (!givenBack || !keepsSelection_) lineEdit()->selectAll();
    ForgetPartTyping();
}

// A field being hidden takes nothing itself: whoever hides it with a date typed (the grid, as
// its edit ends) reads that date or drops it.
void DatePicker::focusOutEvent(QFocusEvent* event) {
    keepsSelection_ =
        event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    typedMonth_.clear();
    ForgetPartTyping();
    if (isVisible()) TakeTypedDate();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::hideEvent(QHideEvent* event) {
    keepsSelection_ = false;
    QDateEdit::hideEvent(event);
}

// A click on the calendar's arrow: the calendar opens on the date typed.
void DatePicker::mousePressEvent(QMouseEvent* event) {
    typedMonth_.clear();
    ForgetPartTyping();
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
            ForgetPartTyping();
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
    if (TypedPastPart(*event)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    if (MonthByName() && currentSection() == MonthSection && text.size() == 1 &&
        text[0].isLetterOrNumber() && TypeIntoMonth(text)) {
        event->accept();
        return;
    }
    typedMonth_.clear();
    QDateEdit::keyPressEvent(event);
}

bool DatePicker::MonthByName() const {
    return !displayFormat().contains(QLatin1String("MM")) ||
           displayFormat().contains(QLatin1String("MMM"));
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

bool DatePicker::TypedPastPart(const QKeyEvent& event) {
    if (!TypesCharacter(event) || currentSection() == NoSection) {
        ForgetPartTyping();
        return false;
    }
    const QChar typed = event.text()[0];
    const bool partTakes =
        typed.isDigit() || (currentSection() == MonthSection && MonthByName() && typed.isLetter());
    if (typedInParts_.isEmpty()) dateBeforeParts_ = date();
    if (partTakes) {
        typedInParts_ += event.text();
        return false;
    }
    // What the parts cannot take makes what was typed into them a whole date: the field shows
    // it as typed, and it is read when the typing ends, over the date shown before the parts
    // took any of it.
    const QString whole = typedInParts_ + event.text();
    ForgetPartTyping();
    typedMonth_.clear();
    setDate(dateBeforeParts_);
    typingWhole_ = true;
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(whole);
    return true;
}

void DatePicker::ForgetPartTyping() { typedInParts_.clear(); }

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
