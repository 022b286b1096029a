#pragma once
// The gate a worker passes at its poll points. The user-interface thread closes it while it
// asks whether to stop, then opens it again; a worker that reaches a closed gate waits there,
// at a known place, instead of being frozen wherever it happens to be. Only workers wait:
// Close and Open never block.
#include <condition_variable>
#include <mutex>

namespace pelmora {

class PauseGate {
  public:
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            closed_ = false;
        }
        opened_.notify_all();
    }
    bool IsClosed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }
    // Whether a worker waits at the gate now: the moment it is held is known exactly, not
    // guessed from the time it takes to get there.
    bool HoldsAWorker() const {
        std::lock_guard lock(mutex_);
        return waiting_ > 0;
    }
    // Returns at once while open; otherwise waits until the gate opens.
    void Pass() {
        std::unique_lock lock(mutex_);
        if (!closed_) return;
        ++waiting_;
        opened_.wait(lock, [this] { return !closed_; });
        --waiting_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool closed_ = false;
    int waiting_ = 0;
};

}  // namespace pelmora
