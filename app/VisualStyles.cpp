/*
 * Maps a stored look to one of the two style commands and applies that command's style sheet,
 * loaded from the program's resources, to the whole application.
 */
#include "app/VisualStyles.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include "app/Commands.h"

namespace pelmora {

int VisualStyleInUse(int storedLook) {
    return storedLook == cmd::StyleWhite ? cmd::StyleWhite : cmd::StyleColorful;
}

QString VisualStyleSheet(int styleCommand) {
    QFile file(VisualStyleInUse(styleCommand) == cmd::StyleWhite
                   ? QStringLiteral(":/styles/white.qss")
                   : QStringLiteral(":/styles/colorful.qss"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

void ApplyVisualStyle(int styleCommand, QWidget* ribbon) {
    // Clearing the ribbon's own sheet lets the application-wide sheet reach it.
    if (ribbon != nullptr) ribbon->setStyleSheet(QString());
    qApp->setStyleSheet(VisualStyleSheet(styleCommand));
}

}  // namespace pelmora
