#pragma once
// The file's map of named properties: which LID or name each property id of 0x8000 and above
// stands for. Built from the name-to-id map node's entry, string and GUID streams, checked
// against its hash buckets. MS-PST 2.4.7 Named Property Lookup Map.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pst/PropertyValue.h"

namespace pelmora {

struct NamedPropMapping {
    uint16_t GuidWord = 0;            // bit 0: named by a string; bits 1-15: wGuid
    int32_t Kind = 0;                 // 1 numeric (LID), 2 string name
    int32_t MapId = 0;                // 0x8000 + wPropIdx
    uint32_t Lid = 0;                 // Kind 1: the LID
    std::optional<std::string> Name;  // Kind 2: the name in UTF-8, when it could be read
    std::array<uint8_t, 16> Guid{};   // the property set
    // The record names a property set past the end of the map's list of sets, or one the list
    // gives as no GUID or twice: its name cannot be told, and Translate leaves the value
    // unnamed.
    bool SetLost = false;
    // The record and its copy in the hash bucket of its name disagree (or either has no copy):
    // which name the id stands for cannot be told, and Translate leaves the value unnamed.
    bool CopiesDisagree = false;
    // The record's dwPropertyID as the hash buckets keep it: the LID, or for a name the checksum
    // of its UTF-16 bytes; and as the entry stream keeps it (for a name, its place in the string
    // stream).
    uint32_t BucketKey = 0;
    uint32_t EntryKey = 0;
    // The type the named property always has (a text of either kind as UTF-16); 0 where it is
    // none of the well-known ones.
    uint16_t KnownType = 0;
};

class NamedPropMap {
  public:
    NamedPropMap() = default;
    // Builds the map from the three streams; nothing when the entry stream is absent.
    static std::optional<NamedPropMap> FromStreams(std::span<const uint8_t> entries,
                                                   std::span<const uint8_t> strings,
                                                   std::span<const uint8_t> guids);
    // Builds the map from the property context of a name-to-id map node; nothing when the
    // context is not a whole map (no entry stream or bucket count, or buckets that file another
    // number of records than the entry stream holds). Each record is held against its copy in
    // the hash buckets; the ids of those that disagree are marked CopiesDisagree.
    static std::optional<NamedPropMap> FromPropertyContext(const PropertyRowSet& row);

    const NamedPropMapping* Find(int32_t mapId) const;
    // The id the map gives the LID lid of set; the LID itself where it gives none (the id a
    // value lost from the file is named by).
    uint16_t MapIdOf(const std::array<uint8_t, 16>& set, uint32_t lid) const;
    // Replaces a stored named id by its LID or name; ids below 0x8000 and unknown ids stay.
    // Returns true when the id was translated.
    bool Translate(PropertyValue& value) const;

    const std::vector<NamedPropMapping>& Entries() const { return entries_; }

  private:
    void MarkCopiesThatDisagree(const PropertyRowSet& row, uint32_t buckets);

    std::vector<NamedPropMapping> entries_;  // ascending by MapId; for equal ids the later first
};

// The property ids of the map node's values: its bucket count, its streams, and its first hash
// bucket; and the size of a record of the entry stream and of the buckets.
inline constexpr int32_t kNameidBucketCount = 0x0001;
inline constexpr int32_t kNameidStreamGuid = 0x0002;
inline constexpr int32_t kNameidStreamEntry = 0x0003;
inline constexpr int32_t kNameidStreamString = 0x0004;
inline constexpr int32_t kNameidBucketBase = 0x1000;
inline constexpr size_t kNameidRecordSize = 8;

}  // namespace pelmora
