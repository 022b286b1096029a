#include "app/VisualStyles.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include "app/Commands.h"

namespace pelmora {

QString VisualStyleSheet(int styleCommand) {
    QFile file(styleCommand == cmd::StyleWhite ? QStringLiteral(":/styles/white.qss")
                                               : QStringLiteral(":/styles/colorful.qss"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

void ApplyVisualStyle(int styleCommand, QWidget* ribbon) {
    if (ribbon != nullptr) ribbon->setStyleSheet(QString());
    qApp->setStyleSheet(VisualStyleSheet(styleCommand));
}

}  // namespace pelmora
