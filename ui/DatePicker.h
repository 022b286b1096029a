#pragma once
// A date field with a drop-down calendar in the display language's month names. A click picks
// the part of the date under it, to be typed over: the day and the year take digits, the month
// its number as a numeric field would, or the start of its name in the display language
// (short or long, with or without accents' points). A date typed as a whole over the whole
// text (select all, then type) is read when the typing ends, in any form the language writes
// a date: it becomes that date, or is refused with a message and the field shows its date
// again. Typing on past a part picked by a click (a space, a point, a letter where the part
// takes digits) makes what was typed a whole date, read the same way.
#include <QDateEdit>

namespace pelmora {

struct CMainFrame;

class DatePicker : public QDateEdit {
    Q_OBJECT
  public:
    explicit DatePicker(QWidget* parent = nullptr);
    // The display language's form and names, after a language switch.
    void ApplyLanguage();
    // Ends the typing of a whole date: true when there was none, or when it became the date it
    // reads as. False when it reads as no date of the field's range: the field shows its date
    // again and TypedDateRefused says why. Leaving the field, Enter, a step and a click on the
    // calendar's arrow end the typing themselves; whoever reads the date without them (a Split
    // from the ribbon, the grid's end of an edit) calls this first.
    bool TakeTypedDate();
    // Forgets a date being typed; the field shows its date again (an edit cancelled).
    void DropTypedDate();
    // True from a refusal until the key or click that caused it is released: the command that
    // key or click runs (Split, whose button takes the focus and so ends the typing) is to
    // stop, as the date it was to take was refused.
    bool RefusedByThisInput() const { return refusedByThisInput_; }
    // Marks a refusal made by the field's owner (the grid refuses days before 2000 itself).
    void NoteRefusal();

  signals:
    // The message for the user about a typed text that was refused.
    void TypedDateRefused(const QString& message);

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // True when the key starts typing a whole date: a character, an erasing key or a paste
    // over the whole text.
    bool StartsWholeDate(const QKeyEvent& event) const;
    // True unless the form shows the month as two digits: the month then takes the start of
    // its name, or its number, as TypeIntoMonth reads them.
    bool MonthByName() const;
    // Takes a typed character in the month section; false when it is none of the month's.
    bool TypeIntoMonth(const QString& text);
    void SetMonth(int month);
    // Notes a character typed into a part; true when it made the typing a whole date.
    bool TypedPastPart(const QKeyEvent& event);
    void ForgetPartTyping();

    QString typedMonth_;        // what was typed into the month section so far
    bool typingWhole_ = false;  // the text is the user's own, not the date's parts
    QString typedInParts_;      // what was typed into the parts since one was picked
    QDate dateBeforeParts_;
    // The field has had the focus since it was shown, and lost it only with its window or to
    // a pop-up: given back, it keeps what was selected.
    bool keepsSelection_ = false;
    bool refusedByThisInput_ = false;
};

// Shows a picker's refusals of typed dates in the frame's message box, once the event that
// ended the typing (a focus change, a key) is over.
void ShowTypedDateRefusals(DatePicker& picker, CMainFrame& frame);

}  // namespace pelmora
