#include "ui/HomeFormHost.h"

#include <QFileDialog>

namespace pelmora {

QStringList HomeFormHost::ChoosePstFiles(QWidget* owner) {
    return QFileDialog::getOpenFileNames(owner, QString(), QString(),
                                         QStringLiteral("PST File (*.pst *.PST)"));
}

QString HomeFormHost::ChooseFolder(QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(owner, title);
}

}  // namespace pelmora
