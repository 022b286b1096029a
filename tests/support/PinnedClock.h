#pragma once
// Sets the program's clock to a moment while it lives, then gives back the system's.
#include <ctime>

#include "platform/WallClock.h"

namespace pelmora::test {

class PinnedClock {
  public:
    explicit PinnedClock(std::time_t moment) { SetWallClock(moment); }
    ~PinnedClock() { SetWallClock(std::nullopt); }
    // Moves the clock on (or back) to another moment.
    void Set(std::time_t moment) { SetWallClock(moment); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;
};

}  // namespace pelmora::test
