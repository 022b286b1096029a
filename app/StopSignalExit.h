#pragma once
// The window's side of the stop signals: a SIGINT or SIGTERM ends the program as closing the
// window does, without the questions (see MainWindow::ExitOnSignal).
namespace pelmora {

class MainWindow;
class StopSignals;

// Watches the signals' pipe on the window's thread for as long as the window lives.
void ExitOnStopSignals(StopSignals& stopSignals, MainWindow& window);

}  // namespace pelmora
