#pragma once
// The window's side of the stop signals: a SIGINT or SIGTERM ends the program as closing the
// window does, without the questions (see MainWindow::ExitOnSignal).
class QDialog;

namespace pelmora {

class MainWindow;
class StopSignals;

// Watches the signals' pipe on the window's thread for as long as the window lives.
void ExitOnStopSignals(StopSignals& stopSignals, MainWindow& window);

// The same for a box shown before the window exists (a second start's warning): a stop signal
// dismisses it, as closing it does.
void DismissOnStopSignals(StopSignals& stopSignals, QDialog& dialog);

}  // namespace pelmora
