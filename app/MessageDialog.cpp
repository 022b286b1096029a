/*
 * Builds the program's message box: the constructor lays out an optional 64-pixel picture beside a
 * wrapping, selectable text and a row of buttons, and Ask runs it modally and turns the dialog's
 * result code into the program's answer numbers.
 */
#include "app/MessageDialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppStrings.h"

namespace pelmora {

QString MessageKindPicture(MessageBoxKind kind) {
    switch (kind) {
        case MessageBoxKind::Information:
            return ":/icons/msg-information.svg";
        case MessageBoxKind::Question:
            return ":/icons/msg-question.svg";
        case MessageBoxKind::Warning:
            return ":/icons/msg-warning.svg";
        case MessageBoxKind::Stop:
            return ":/icons/msg-stop.svg";
    }
    // Reached only for a value outside the four kinds; the empty string makes the constructor
    // leave the picture label out.
    return {};
}

MessageDialog::MessageDialog(QWidget* parent, const QString& caption, const QString& text,
                             MessageBoxKind kind, bool okOnly)
    : QDialog(parent), okOnly_(okOnly), picture_(MessageKindPicture(kind)) {
    setWindowTitle(caption);
    setObjectName("MessageDialog");
    auto* body = new QHBoxLayout;
    // With no picture for the kind, the text takes the whole row.
    if (!picture_.isEmpty()) {
        auto* picture = new QLabel(this);
        picture->setObjectName("MessagePicture");
        picture->setPixmap(QIcon(picture_).pixmap(QSize(64, 64)));
        picture->setFixedSize(64, 64);
        body->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* label = new QLabel(text, this);
    label->setObjectName("MessageText");
    label->setWordWrap(true);  // a long text grows the box instead of being cut
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(320);
    // Stretch factor 1 gives any spare width to the text, not to the picture.
    body->addWidget(label, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (okOnly_) {
        ok_ = new QPushButton(AppString(sid::Ok), this);
        // The default button answers Enter; in the Yes/No box below, Enter therefore means Yes.
        ok_->setDefault(true);
        buttons->addWidget(ok_);
        connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    } else {
        yes_ = new QPushButton(AppString(sid::Yes), this);
        no_ = new QPushButton(AppString(sid::No), this);
        yes_->setDefault(true);
        buttons->addWidget(yes_);
        buttons->addWidget(no_);
        connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
        connect(no_, &QPushButton::clicked, this, &QDialog::reject);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // SetFixedSize sizes the dialog to its layout and keeps the user from resizing it, so the
    // wrapped text decides the box's height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int MessageDialog::Ask() {
    const int code = exec();
    // The result of exec is ignored for an OK-only box, so Escape or the close box also give -1.
    if (okOnly_) return -1;
    // Escape and the close box reject the dialog, so they count as No (2).
    return code == QDialog::Accepted ? 1 : 2;
}

}  // namespace pelmora
