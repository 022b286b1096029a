#include "app/StopSignalExit.h"

#include <QDialog>
#include <QSocketNotifier>

#include "app/MainWindow.h"
#include "platform/StopSignals.h"

namespace pelmora {

void ExitOnStopSignals(StopSignals& stopSignals, MainWindow& window) {
    if (!stopSignals.IsActive()) return;
    auto* notifier = new QSocketNotifier(stopSignals.Fd(), QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&stopSignals, &window] {
        if (stopSignals.Take() != 0) window.ExitOnSignal();
    });
}

void DismissOnStopSignals(StopSignals& stopSignals, QDialog& dialog) {
    if (!stopSignals.IsActive()) return;
    auto* notifier = new QSocketNotifier(stopSignals.Fd(), QSocketNotifier::Read, &dialog);
    QObject::connect(notifier, &QSocketNotifier::activated, &dialog, [&stopSignals, &dialog] {
        if (stopSignals.Take() != 0) dialog.reject();
    });
}

}  // namespace pelmora
