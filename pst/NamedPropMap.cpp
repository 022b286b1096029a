#include "pst/NamedPropMap.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "format/ByteReader.h"
#include "format/PropertySets.h"
#include "format/PstCrc.h"
#include "platform/CodePage.h"
#include "pst/KnownPropertyTypes.h"

namespace pelmora {
namespace {

// Whether a GUID of the map's list of property sets is one: of the variant GUIDs are made with
// (RFC 4122's, or the older one of COM, which the well-known sets have), and listed once. The
// null GUID, a reserved variant or a set listed twice is a damaged list, and which set a name
// belongs to cannot be told.
bool IsListedSet(std::span<const uint8_t> list, std::span<const uint8_t> guid) {
    const uint8_t variant = guid[8] >> 5;
    if (variant != 0b100 && variant != 0b101 && variant != 0b110) return false;
    size_t times = 0;
    for (size_t at = 0; at + 16 <= list.size(); at += 16)
        times += std::equal(guid.begin(), guid.end(), list.begin() + at);
    return times == 1;
}

}  // namespace

std::optional<NamedPropMap> NamedPropMap::FromStreams(std::span<const uint8_t> entries,
                                                      std::span<const uint8_t> strings,
                                                      std::span<const uint8_t> guids) {
    if (entries.empty()) return std::nullopt;
    NamedPropMap map;
    for (size_t at = 0; at + kNameidRecordSize <= entries.size(); at += kNameidRecordSize) {
        uint32_t propertyId = *ReadU32(entries, at);
        uint16_t guidWord = *ReadU16(entries, at + 4);
        uint16_t index = *ReadU16(entries, at + 6);
        if (guidWord == 0) break;  // no property set: the zero padding after the records
        NamedPropMapping mapping;
        mapping.GuidWord = guidWord;
        mapping.EntryKey = propertyId;
        mapping.MapId = 0x8000 + index;
        uint16_t guidIndex = guidWord >> 1;
        if (guidIndex == 1) {
            mapping.Guid = kPsMapi.Bytes;
        } else if (guidIndex == 2) {
            mapping.Guid = kPsPublicStrings.Bytes;
        } else if (guidIndex >= 3) {
            if (auto guid = SubRange(guids, size_t(guidIndex - 3) * 16, 16);
                guid && IsListedSet(guids, *guid))
                std::copy(guid->begin(), guid->end(), mapping.Guid.begin());
            else
                mapping.SetLost = true;
        }
        if (guidWord & 1) {
            mapping.Kind = 2;
            auto length = ReadU32(strings, propertyId);
            if (length) {
                if (auto name = SubRange(strings, size_t(propertyId) + 4, *length)) {
                    mapping.Name = Utf16LeToUtf8(*name);
                    mapping.BucketKey = ComputePstCrc(*name);
                }
            }
        } else {
            mapping.Kind = 1;
            mapping.Lid = propertyId;
            mapping.BucketKey = propertyId;
        }
        if (!mapping.SetLost)
            mapping.KnownType = mapping.Kind == 1 ? NamedPropertyType(mapping.Guid, mapping.Lid)
                                : mapping.Name    ? NamedPropertyType(mapping.Guid, *mapping.Name)
                                                  : 0;
        map.entries_.push_back(std::move(mapping));
    }
    // A set whose entries name LIDs it never has is not the set the list gave it: which one the
    // list held cannot be told, and none of its names can.
    std::vector<uint16_t> misnamed;
    for (const NamedPropMapping& mapping : map.entries_)
        if (mapping.Kind == 1 && !mapping.SetLost && !LidFitsSet(mapping.Guid, mapping.Lid))
            misnamed.push_back(mapping.GuidWord >> 1);
    for (NamedPropMapping& mapping : map.entries_)
        if (std::find(misnamed.begin(), misnamed.end(), mapping.GuidWord >> 1) != misnamed.end()) {
            mapping.SetLost = true;
            mapping.KnownType = 0;
        }
    // The later of two records with one id wins, so it stands first among its equals.
    std::reverse(map.entries_.begin(), map.entries_.end());
    std::stable_sort(map.entries_.begin(), map.entries_.end(),
                     [](const auto& a, const auto& b) { return a.MapId < b.MapId; });
    return map;
}

std::optional<NamedPropMap> NamedPropMap::FromPropertyContext(const PropertyRowSet& row) {
    const PropertyValue* entries = nullptr;
    const PropertyValue* strings = nullptr;
    const PropertyValue* guids = nullptr;
    const PropertyValue* bucketCount = nullptr;
    for (const auto& value : row.Values) {
        if (value.Id == kNameidStreamEntry) entries = &value;
        if (value.Id == kNameidStreamString) strings = &value;
        if (value.Id == kNameidStreamGuid) guids = &value;
        if (value.Id == kNameidBucketCount) bucketCount = &value;
    }
    auto bytesOf = [](const PropertyValue* value) {
        return (value && value->Data) ? std::span<const uint8_t>(*value->Data)
                                      : std::span<const uint8_t>();
    };
    if (!entries || !entries->Data) return std::nullopt;
    const auto buckets = ReadU32(bytesOf(bucketCount), 0);
    if (!buckets || *buckets == 0) return std::nullopt;
    auto map = FromStreams(bytesOf(entries), bytesOf(strings), bytesOf(guids));
    if (!map) return std::nullopt;
    // Each record of the entry stream is filed again in the hash bucket of its name. A file may
    // keep values only for the buckets its names fall into, so how many values the map holds
    // says nothing; a map whose buckets do not file what its entry stream holds was not read
    // whole.
    size_t filed = 0;
    for (const auto& value : row.Values) {
        if (value.Id >= kNameidBucketBase && uint32_t(value.Id - kNameidBucketBase) < *buckets)
            filed += value.Size() / kNameidRecordSize;
    }
    if (filed != map->entries_.size()) return std::nullopt;
    map->MarkCopiesThatDisagree(row, *buckets);
    return map;
}

void NamedPropMap::MarkCopiesThatDisagree(const PropertyRowSet& row, uint32_t buckets) {
    // A record as a bucket files it: the bucket, the key, the GUID word and the index.
    using Filed = std::tuple<uint32_t, uint32_t, uint16_t, uint16_t>;
    std::vector<Filed> stated;
    for (const NamedPropMapping& mapping : entries_) {
        // A name that could not be read has no key to file; it is unnamed already.
        if (mapping.Kind == 2 && !mapping.Name) continue;
        stated.emplace_back((mapping.BucketKey ^ mapping.GuidWord) % buckets, mapping.BucketKey,
                            mapping.GuidWord, uint16_t(mapping.MapId - 0x8000));
    }
    // Earlier versions of this program filed a name by its place in the string stream, as the
    // entry stream keeps it, in the bucket its checksum picks: such a copy agrees as well.
    const auto filedKey = [this](uint32_t key, uint16_t guidWord, uint16_t index) {
        if (!(guidWord & 1)) return key;
        for (const NamedPropMapping& mapping : entries_)
            if (mapping.MapId == 0x8000 + index && mapping.GuidWord == guidWord &&
                mapping.EntryKey == key && mapping.Name)
                return mapping.BucketKey;
        return key;
    };
    std::vector<Filed> filed;
    for (const auto& value : row.Values) {
        if (value.Id < kNameidBucketBase || uint32_t(value.Id - kNameidBucketBase) >= buckets ||
            !value.Data)
            continue;
        const std::span<const uint8_t> bucket(*value.Data);
        for (size_t at = 0; at + kNameidRecordSize <= bucket.size(); at += kNameidRecordSize) {
            const uint16_t guidWord = *ReadU16(bucket, at + 4);
            const uint16_t index = *ReadU16(bucket, at + 6);
            filed.emplace_back(uint32_t(value.Id - kNameidBucketBase),
                               filedKey(*ReadU32(bucket, at), guidWord, index), guidWord, index);
        }
    }
    std::sort(stated.begin(), stated.end());
    std::sort(filed.begin(), filed.end());
    // A record on one side alone: the map id it names, as either copy gives it, is in doubt.
    std::vector<Filed> alone;
    std::set_symmetric_difference(stated.begin(), stated.end(), filed.begin(), filed.end(),
                                  std::back_inserter(alone));
    for (const Filed& record : alone) {
        const int32_t mapId = 0x8000 + std::get<3>(record);
        for (NamedPropMapping& mapping : entries_)
            if (mapping.MapId == mapId) mapping.CopiesDisagree = true;
    }
    // A name whose record could not be read has no copy to be held against.
    for (NamedPropMapping& mapping : entries_)
        if (mapping.Kind == 2 && !mapping.Name) mapping.CopiesDisagree = false;
}

const NamedPropMapping* NamedPropMap::Find(int32_t mapId) const {
    auto found = std::lower_bound(entries_.begin(), entries_.end(), mapId,
                                  [](const auto& entry, int32_t id) { return entry.MapId < id; });
    if (found == entries_.end() || found->MapId != mapId) return nullptr;
    return &*found;
}

uint16_t NamedPropMap::MapIdOf(const std::array<uint8_t, 16>& set, uint32_t lid) const {
    const auto mapping =
        std::find_if(entries_.begin(), entries_.end(), [&set, lid](const NamedPropMapping& entry) {
            return entry.Kind == 1 && entry.Lid == lid && entry.Guid == set;
        });
    return uint16_t(mapping != entries_.end() ? mapping->MapId : lid);
}

bool NamedPropMap::Translate(PropertyValue& value) const {
    if (value.Id < 0x8000) return false;
    const NamedPropMapping* mapping = Find(value.Id);
    // A name kept in the string stream that could not be read is lost as surely as an id the
    // map does not hold: the value stays unnamed, and its loss is counted.
    // So is one whose property set lies past the map's list of sets: a LID or a name means
    // nothing without its set.
    // So is one whose two copies in the map disagree: either may be the damaged one.
    if (!mapping || mapping->SetLost || mapping->CopiesDisagree ||
        (mapping->Kind == 2 && !mapping->Name))
        return false;
    value.Named = true;
    if (mapping->Kind == 1) {
        value.Id = static_cast<int32_t>(mapping->Lid);
    } else {
        value.Id = -1;
        value.Name = *mapping->Name;
    }
    return true;
}

}  // namespace pelmora
