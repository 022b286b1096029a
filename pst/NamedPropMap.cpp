#include "pst/NamedPropMap.h"

#include <algorithm>

#include "format/ByteReader.h"
#include "format/PropertySets.h"
#include "platform/CodePage.h"

namespace pelmora {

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
        mapping.MapId = 0x8000 + index;
        uint16_t guidIndex = guidWord >> 1;
        if (guidIndex == 1) {
            mapping.Guid = kPsMapi.Bytes;
        } else if (guidIndex == 2) {
            mapping.Guid = kPsPublicStrings.Bytes;
        } else if (guidIndex >= 3) {
            if (auto guid = SubRange(guids, size_t(guidIndex - 3) * 16, 16))
                std::copy(guid->begin(), guid->end(), mapping.Guid.begin());
            else
                mapping.SetLost = true;
        }
        if (guidWord & 1) {
            mapping.Kind = 2;
            auto length = ReadU32(strings, propertyId);
            if (length) {
                if (auto name = SubRange(strings, size_t(propertyId) + 4, *length))
                    mapping.Name = Utf16LeToUtf8(*name);
            }
        } else {
            mapping.Kind = 1;
            mapping.Lid = propertyId;
        }
        map.entries_.push_back(std::move(mapping));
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
    return map;
}

const NamedPropMapping* NamedPropMap::Find(int32_t mapId) const {
    auto found = std::lower_bound(entries_.begin(), entries_.end(), mapId,
                                  [](const auto& entry, int32_t id) { return entry.MapId < id; });
    if (found == entries_.end() || found->MapId != mapId) return nullptr;
    return &*found;
}

bool NamedPropMap::Translate(PropertyValue& value) const {
    if (value.Id < 0x8000) return false;
    const NamedPropMapping* mapping = Find(value.Id);
    // A name kept in the string stream that could not be read is lost as surely as an id the
    // map does not hold: the value stays unnamed, and its loss is counted.
    // So is one whose property set lies past the map's list of sets: a LID or a name means
    // nothing without its set.
    if (!mapping || mapping->SetLost || (mapping->Kind == 2 && !mapping->Name)) return false;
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
