#pragma once
// The program's one message box: a caption, a text, one of four pictures and either Yes and
// No or a single OK. The answer is returned: 1 Yes, 2 No (also Escape and the close box),
// -1 for an OK-only box whatever closed it.
#include <QDialog>
#include <QString>

#include "state/UiPort.h"

class QPushButton;

namespace pelmora {

class MessageDialog : public QDialog {
    Q_OBJECT
  public:
    MessageDialog(QWidget* parent, const QString& caption, const QString& text, MessageBoxKind kind,
                  bool okOnly);
    // Runs the box modally and returns the answer.
    int Ask();

    QPushButton* YesButton() const { return yes_; }
    QPushButton* NoButton() const { return no_; }
    QPushButton* OkButton() const { return ok_; }
    QString PictureResource() const { return picture_; }

  private:
    bool okOnly_;
    QString picture_;
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The picture of a kind (":/icons/msg-information.svg" ...); empty for an unknown kind.
QString MessageKindPicture(MessageBoxKind kind);

}  // namespace pelmora
