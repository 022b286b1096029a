#pragma once
// The item writers' dates. A source time is a FILETIME (100-ns units since 1601-01-01 UTC).
// Property dates go to the store as the UTC instant itself, so no time zone rule can move or
// drop them; only the date filter works in local time, on whole local days.
#include <cstdint>
#include <optional>

#include "pst/PstItem.h"
#include "pststore/Dispatch.h"

namespace pelmora {

// The value a client stores for "no date" (4501-01-01 00:00 UTC).
inline constexpr uint64_t kNoDateFileTime = 0x0CB34557A3DD4000;

// Seconds since 1970-01-01 00:00:00 UTC, rounded towards minus infinity.
int64_t FileTimeToUnixTime(uint64_t fileTime);

// The automation date of a source time, as a UTC instant; nothing when the time is absent or
// is the "no date" value.
std::optional<pststore::DispatchDate> PropertyDate(const FileTime& fileTime);

// A source time as a file stores it, its FILETIME's eight bytes, for a put by tag or LID of a
// time property: the store keeps it to the 100 ns, where an automation date keeps whole
// seconds. Nothing when the time is absent or is the "no date" value.
std::optional<pststore::DispatchValue> StoredTime(const FileTime& fileTime);

// The local midnight (seconds since 1970) of the local day a source time falls on, as the
// date filter compares it; nothing when the time is absent or is the "no date" value.
std::optional<int64_t> FilterDate(const FileTime& fileTime);

// The time a conversation index was started: its header byte 1 followed by the top 40 bits of
// a FILETIME, big-endian. Nothing for a value too short for its 22-byte header or with another
// first byte.
FileTime ConversationIndexTime(const Raw& conversationIndex);

}  // namespace pelmora
