#include "pst/BinaryShapes.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "format/LittleEndian.h"
#include "format/PropertySets.h"

namespace pelmora {
namespace {

// An XID: a replica's GUID and a local id of 1 to 8 bytes.
constexpr std::size_t kXidShortest = 17, kXidLongest = 24;

// A predecessor change list: sized XIDs (a size byte, then the XID), one after another to its
// end. All 47 lists of the samples and their outputs, at every depth, are.
bool ChangeListWhole(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t size = bytes[at];
        if (size < kXidShortest || size > kXidLongest || bytes.size() - at - 1 < size) return false;
        at += 1 + size;
    }
    return true;
}

// A security identifier: revision 1, a count of sub-authorities, a 6-byte authority, and the
// 32-bit sub-authorities (each of the samples' and outputs' 77 is).
bool SecurityIdWhole(std::span<const uint8_t> bytes) {
    constexpr std::size_t kHeader = 8, kSubAuthority = 4;
    return bytes.size() >= kHeader && bytes[0] == 1 &&
           bytes.size() == kHeader + kSubAuthority * bytes[1];
}

// A message's security descriptor: a header (its own size, at least 8, and a version), then a
// self-relative descriptor (revision 1, control flags, and the offsets of its owner, group and
// two access lists, 0 for one it lacks), whose last part ends where the value ends: each of the
// samples' and outputs' 23 does. A security identifier's size follows from its count of
// sub-authorities; an access list keeps its own size.
bool SecurityDescriptorWhole(std::span<const uint8_t> bytes) {
    constexpr std::size_t kLeastHeader = 8, kDescriptorHead = 20, kSidHead = 8, kAclHead = 4;
    if (bytes.size() < 2) return false;
    const std::size_t header = Get16(bytes.data());
    if (header < kLeastHeader || bytes.size() < header + kDescriptorHead) return false;
    const std::span<const uint8_t> descriptor = bytes.subspan(header);
    if (descriptor[0] != 1) return false;
    std::size_t end = kDescriptorHead;
    // The owner, the group, the system and the discretionary access list, in that order.
    for (std::size_t part = 0; part < 4; ++part) {
        const std::size_t at = Get32(descriptor.data() + 4 + 4 * part);
        if (at == 0) continue;
        const bool sid = part < 2;
        if (at < kDescriptorHead || descriptor.size() - at < (sid ? kSidHead : kAclHead))
            return false;
        const std::size_t size = sid ? kSidHead + 4 * std::size_t(descriptor[at + 1])
                                     : Get16(descriptor.data() + at + 2);
        if (descriptor.size() - at < size) return false;
        end = std::max(end, at + size);
    }
    return end == descriptor.size();
}

// A TNEF correlation key: the message id its transport gave, ended by its only NUL (all 172 of
// the samples and their outputs).
bool CorrelationKeyWhole(std::span<const uint8_t> bytes) {
    return !bytes.empty() && bytes.back() == 0 &&
           std::find(bytes.begin(), bytes.end() - 1, uint8_t{0}) == bytes.end() - 1;
}

// A time zone definition: its version (2), the size of its header (whose last two bytes count
// its rules), the header, and the rules of 66 bytes each (all 12 of the samples and outputs).
bool TimeZoneDefinitionWhole(std::span<const uint8_t> bytes) {
    constexpr std::size_t kLead = 4, kRuleSize = 66, kRuleCountSize = 2;
    if (bytes.size() < kLead || bytes[0] != 2) return false;
    const std::size_t header = Get16(bytes.data() + 2);
    if (header < kRuleCountSize || bytes.size() < kLead + header) return false;
    const std::size_t rules = Get16(bytes.data() + kLead + header - kRuleCountSize);
    return bytes.size() == kLead + header + kRuleSize * rules;
}

// A meeting's global object id: 40 bytes (its class id, the instance's date, its creation time
// and reserved bytes), then the size of the data that follows and the data (all 8 of the
// samples and outputs).
bool GlobalObjectIdWhole(std::span<const uint8_t> bytes) {
    constexpr std::size_t kFixed = 40;
    return bytes.size() >= kFixed && bytes.size() - kFixed == Get32(bytes.data() + kFixed - 4);
}

enum class Shape { Size, ChangeList, SecurityId, SecurityDescriptor, CorrelationKey, ProviderIds };

struct StandardShape {
    uint16_t Id;
    Shape Kind;
    std::size_t Least = 0, Most = 0;
};

// Sorted by id. Each measured over the samples and their outputs, at every depth: instance keys
// (1,073 table rows), source and parent source keys (76 values), change keys (47), policy tags
// and their retention dates (8 each), address book providers (one 16-byte id each). The samples
// keep no conversation id; the format gives it as a GUID.
constexpr StandardShape kStandardShapes[] = {
    {0x007F, Shape::CorrelationKey},
    {0x0E27, Shape::SecurityDescriptor},
    {0x0E4D, Shape::SecurityId},                       // the sender's
    {0x0E4E, Shape::SecurityId},                       // the represented sender's
    {0x0E58, Shape::SecurityId},                       // the creator's
    {0x0E59, Shape::SecurityId},                       // the last modifier's
    {0x0FF6, Shape::Size, 4, 4},                       // a row's instance key
    {0x3013, Shape::Size, 16, 16},                     // a conversation id: a GUID
    {0x3019, Shape::Size, 16, 16},                     // a retention policy tag: a GUID
    {0x301B, Shape::Size, 12, 12},                     // its period and start date
    {0x3D01, Shape::ProviderIds},                      // address book providers: 16-byte ids
    {0x65E0, Shape::Size, 22, 22},                     // a source key: an XID of a 6-byte counter
    {0x65E1, Shape::Size, 22, 22},                     // the parent's source key
    {0x65E2, Shape::Size, kXidShortest, kXidLongest},  // a change key: an XID
    {0x65E3, Shape::ChangeList},
};

}  // namespace

bool StandardBinaryFits(uint16_t id, std::span<const uint8_t> bytes) {
    const auto shape = std::lower_bound(
        std::begin(kStandardShapes), std::end(kStandardShapes), id,
        [](const StandardShape& known, uint16_t wanted) { return known.Id < wanted; });
    if (shape == std::end(kStandardShapes) || shape->Id != id) return true;
    constexpr std::size_t kProviderIdSize = 16;
    switch (shape->Kind) {
        case Shape::Size:
            return bytes.size() >= shape->Least && bytes.size() <= shape->Most;
        case Shape::ChangeList:
            return ChangeListWhole(bytes);
        case Shape::SecurityId:
            return SecurityIdWhole(bytes);
        case Shape::SecurityDescriptor:
            return SecurityDescriptorWhole(bytes);
        case Shape::CorrelationKey:
            return CorrelationKeyWhole(bytes);
        case Shape::ProviderIds:
            // An empty one is a cell whose heap id was lost.
            return !bytes.empty() && bytes.size() % kProviderIdSize == 0;
    }
    return true;
}

bool NamedBinaryFits(const std::array<uint8_t, 16>& set, uint32_t lid,
                     std::span<const uint8_t> bytes) {
    // The appointment's time zone definitions: of its start, its end and its recurrence.
    constexpr uint32_t kZoneStart = 0x825E, kZoneEnd = 0x825F, kZoneRecurrence = 0x8260;
    constexpr uint32_t kGlobalObjectId = 0x0003, kCleanGlobalObjectId = 0x0023;
    if (set == kPsetIdAppointment.Bytes &&
        (lid == kZoneStart || lid == kZoneEnd || lid == kZoneRecurrence))
        return TimeZoneDefinitionWhole(bytes);
    if (set == kPsetIdMeeting.Bytes && (lid == kGlobalObjectId || lid == kCleanGlobalObjectId))
        return GlobalObjectIdWhole(bytes);
    return true;
}

}  // namespace pelmora
