#include "app/StopSignalExit.h"

#include <QDialog>
#include <QSocketNotifier>

#include "app/MainWindow.h"
#include "platform/StopSignals.h"

namespace pelmora {

namespace {

// Runs act on owner's thread at each stop signal, for as long as owner lives.
template <typename Act>
void WatchStopSignals(StopSignals& stopSignals, QObject& owner, Act act) {
    if (!stopSignals.IsActive()) return;
    auto* notifier = new QSocketNotifier(stopSignals.Fd(), QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [&stopSignals, act] {
        if (stopSignals.Take() != 0) act();
    });
}

}  // namespace

void ExitOnStopSignals(StopSignals& stopSignals, MainWindow& window) {
    WatchStopSignals(stopSignals, window, [&window] { window.ExitOnSignal(); });
}

void DismissOnStopSignals(StopSignals& stopSignals, QDialog& dialog) {
    WatchStopSignals(stopSignals, dialog, [&dialog] { dialog.reject(); });
}

}  // namespace pelmora
