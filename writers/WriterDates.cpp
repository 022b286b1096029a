#include "writers/WriterDates.h"

#include <ctime>

#include "format/LittleEndian.h"
#include "platform/LocalMidnight.h"

namespace pelmora {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;
constexpr int64_t kSecondsFrom1899To1970 = 25'569LL * 86'400;
constexpr size_t kConversationIndexHeaderSize = 22;

bool IsDate(const FileTime& fileTime) { return fileTime && *fileTime != kNoDateFileTime; }

}  // namespace

int64_t FileTimeToUnixTime(uint64_t fileTime) {
    // Whole seconds since 1601 always fit; floor them before moving the epoch.
    return static_cast<int64_t>(fileTime / kTicksPerSecond) - kSecondsFrom1601To1970;
}

std::optional<pststore::DispatchDate> PropertyDate(const FileTime& fileTime) {
    if (!IsDate(fileTime)) return std::nullopt;
    const int64_t seconds = FileTimeToUnixTime(*fileTime) + kSecondsFrom1899To1970;
    return pststore::DispatchDate{static_cast<double>(seconds) / 86400.0, true};
}

std::optional<pststore::DispatchValue> StoredTime(const FileTime& fileTime) {
    if (!IsDate(fileTime)) return std::nullopt;
    std::vector<uint8_t> bytes;
    Append64(bytes, *fileTime);
    return pststore::DispatchValue(std::move(bytes));
}

std::optional<int64_t> FilterDate(const FileTime& fileTime) {
    if (!IsDate(fileTime)) return std::nullopt;
    const std::optional<std::time_t> midnight =
        LocalMidnightOf(static_cast<std::time_t>(FileTimeToUnixTime(*fileTime)));
    if (!midnight) return std::nullopt;
    return static_cast<int64_t>(*midnight);
}

FileTime ConversationIndexTime(const Raw& conversationIndex) {
    if (!conversationIndex || conversationIndex->size() < kConversationIndexHeaderSize ||
        (*conversationIndex)[0] != 1) {
        return std::nullopt;
    }
    uint64_t high = 0;
    for (size_t i = 1; i <= 5; ++i) high = (high << 8) | (*conversationIndex)[i];
    return high << 24;
}

}  // namespace pelmora
