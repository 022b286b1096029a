#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

#include "app/AppStrings.h"

namespace pelmora {

SingleInstance::SingleInstance(QString lockPath) : lock_(std::make_unique<QLockFile>(lockPath)) {
    // Only a lock whose process is gone is stale, however old it is: the program may run
    // for days.
    lock_->setStaleLockTime(0);
}

bool SingleInstance::Acquire() { return lock_->isLocked() || lock_->tryLock(0); }

void SingleInstance::Release() { lock_->unlock(); }

QString SingleInstance::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + "/pelmora.lock";
}

QString SecondInstanceMessage(int languageIndex) {
    // Shown before any catalog is loaded, so each language's text comes from this table.
    switch (languageIndex) {
        case 1:
            return QString::fromUtf8(
                "Une autre instance de cette application est déjà en cours d'exécution.");
        case 2:
            return QString::fromUtf8("Ein anderer Vorgang dieser Anwendung läuft bereits.");
        case 3:
            return QString::fromUtf8("Un'altra operazione è in esecuzione in questa applicazione.");
        case 4:
            return QString::fromUtf8("Otra instancia de la aplicación está en ejecución.");
        case 5:
            return QString::fromUtf8(
                "このアプリケーションの別のインスタンスがすでに実行されています。");
        default:
            return QString::fromUtf8("Another instance of this application is already running.");
    }
}

}  // namespace pelmora
