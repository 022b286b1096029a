#pragma once
// Decoded properties of a property context or of one table row.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "format/PropertyTypes.h"

namespace pelmora {

struct PropertyValue {
    // Property id. A named property's id is replaced by its LID, or by -1 when it is named by
    // a string (then Name holds the name).
    int32_t Id = 0;
    // The id as the node stored it (0x8000 and above for a named property).
    uint16_t MapId = 0;
    // Property type; 0 for a value kept by its id only (an error value).
    uint32_t Type = 0;
    // The value's bytes; absent when the value has none.
    std::optional<std::vector<uint8_t>> Data;
    std::string Name;
    // The stored id was a named-property id that the map translated.
    bool Named = false;

    uint32_t Size() const { return Data ? static_cast<uint32_t>(Data->size()) : 0; }

    // Whether the value stands for the property Id names in the readers' tables: an unnamed
    // value's tag below 0x8000, or a named value's LID above it. A named value whose LID lies
    // in the tag range (the meeting set's are small numbers) is not that tag, and a value in
    // the named range that the map does not name has no known meaning.
    bool Keyed() const { return Named ? Id >= 0x8000 : Id >= 0 && Id < 0x8000; }
};

// The number a value of a fixed-size type keeps, from its first bytes as stored (the file's
// little-endian order); 0 for a value without bytes.
template <class T>
T FixedValue(const PropertyValue& value) {
    T result{};
    if (value.Data && !value.Data->empty())
        std::memcpy(&result, value.Data->data(), std::min(sizeof(T), value.Data->size()));
    return result;
}

// Why a stored property could not be read as its record says.
enum class UnreadReason : uint8_t {
    NoAllocation,   // its heap id names no allocation of the heap
    UnknownType,    // its type is none the format defines
    SizeNotOfType,  // its bytes are not a value of its type (size, alignment, count)
    GivenTwice,     // another record of the context gives the same property
    OutOfOrder,     // its record stands out of the context's key order
    NotValueNode,   // its HNID names a subnode of a kind no value is kept in
    SharedSubnode,  // another record of the context names the same subnode
    // Another record of the heap (a value, a cell of any row, the heap's own structures) names
    // the same allocation.
    SharedAllocation,
    NotTypeOfProperty,     // its type is not the one its property always has
    DisagreesWithEntryId,  // the one-off entry id beside it gives its address otherwise
    DisagreesWithAddress,  // a search key that its address type and address do not give
    EmptyBesideAddress,    // an address type emptied beside the address it is the type of
    EmptyBesideSubject,    // a conversation topic emptied while the subject gives one
    // A conversation topic or normalized subject other than the subject without its prefix.
    DisagreesWithSubject,
    DisagreesWithSmtp,   // an SMTP address other than the address its type says is SMTP
    NotValueOfProperty,  // a value its property never takes (a locale no LCID, article number 0)
    GoneWhileGiven,      // gone while another value of the object gives it
    HoldsAnothersValue,  // it holds what another property of the object holds (retagged)
    DisagreesWithRtf,    // a locale of another code page than the RTF body is written in
    EmptyBesideName,     // emptied while another value of the object gives it
    DisagreesWithName,   // a recipient's display name other than the one its row gives beside
    DisagreesWithBody,   // a code page other than the HTML body's character set
    // Under an id no standard property has, beside a missing property whose type it has.
    RetaggedNeighbour,
    NotSizeOfProperty,    // its bytes are of a size its property never has
    DisagreesWithRepeat,  // another value of the object that repeats it gives it otherwise
    DisagreesWithClass,   // a value the object's message class never has beside it
    // Kept as an empty allocation where the others of its row are kept empty with no heap id.
    EmptyAllocation,
};

// A stored property left out of its row set, by its id as stored and its type.
struct UnreadRecord {
    uint16_t Id = 0;
    uint16_t Type = 0;
    UnreadReason Why = UnreadReason::NoAllocation;

    uint32_t Tag() const { return uint32_t(Id) << 16 | Type; }
};

// One property context, or one row of a table context.
struct PropertyRowSet {
    uint32_t RowCount = 1;  // rows of the whole context: 1 for a property context
    std::vector<PropertyValue> Values{};
    // Stored properties left out because they could not be read as their records say.
    std::vector<UnreadRecord> Unread{};

    // The value of id; a tag below 0x8000 is never a named value's LID.
    const PropertyValue* Find(int32_t id) const {
        for (const auto& value : Values)
            if (value.Id == id && !(value.Named && id >= 0 && id < 0x8000)) return &value;
        return nullptr;
    }
};

}  // namespace pelmora
