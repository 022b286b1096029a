#include "platform/WallClock.h"

#include <atomic>
#include <limits>

namespace pelmora {
namespace {

// No moment of its own: the system's clock.
constexpr std::time_t kSystemClock = std::numeric_limits<std::time_t>::min();
std::atomic<std::time_t> setMoment{kSystemClock};

}  // namespace

std::time_t WallClockNow() {
    const std::time_t moment = setMoment.load();
    return moment == kSystemClock ? std::time(nullptr) : moment;
}

void SetWallClock(std::optional<std::time_t> moment) {
    setMoment.store(moment.value_or(kSystemClock));
}

}  // namespace pelmora
