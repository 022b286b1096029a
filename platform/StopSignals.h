#pragma once
// SIGINT and SIGTERM as a request to stop: the handler only writes the signal's number into a
// pipe (the self-pipe), and the program reads it where it is safe to stop a run, close the
// open output and remove its folders. One instance at a time; the previous handlers come back
// when it ends.
#include <signal.h>

#include "platform/UniqueFd.h"

namespace pelmora {

class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // False when the pipe or the handlers could not be set up (the signals then end the
    // process as before).
    bool IsActive() const { return active_; }
    // Readable when a signal came.
    int Fd() const { return read_.Get(); }
    // The number of a signal that came and was not taken yet, 0 when none; never blocks.
    int Take();
    // Waits up to timeoutMs for a signal; its number, or 0.
    int Wait(int timeoutMs);

  private:
    UniqueFd read_;
    UniqueFd write_;
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    bool active_ = false;
};

}  // namespace pelmora
