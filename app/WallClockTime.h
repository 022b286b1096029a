#pragma once
// The present as a Qt date and time, read from the program's one clock (platform/WallClock.h):
// the stamps the window writes (a saved log report's name, a batch file's proposed name) follow
// a clock a test has set, as the dates of a split do.
#include <QDateTime>

#include "platform/WallClock.h"

namespace pelmora {

inline QDateTime WallClockDateTime() { return QDateTime::fromSecsSinceEpoch(WallClockNow()); }

}  // namespace pelmora
