#pragma once
// A date field with a drop-down calendar in the display language's month names. Its day and
// year take digits, and its month takes the month's number as a numeric field would, or the
// start of the month's name in the display language (short or long, with or without accents'
// points), so a date is typed as in any other date field.
#include <QDateEdit>

namespace pelmora {

class DatePicker : public QDateEdit {
  public:
    explicit DatePicker(QWidget* parent = nullptr);
    // The display language's form and names, after a language switch.
    void ApplyLanguage();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // Takes a typed character in the month section; false when it is none of the month's.
    bool TypeIntoMonth(const QString& text);
    void SetMonth(int month);

    QString typedMonth_;  // what was typed into the month section so far
};

}  // namespace pelmora
