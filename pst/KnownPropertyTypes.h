#pragma once
// The type a property of known meaning always has: the standard tags, and the named properties
// of the well-known property sets. A record of such a property with another type is no value
// of it (a retyped record reads its bytes as another kind of value). Writers keep a text as
// 8-bit or as UTF-16, so the two text types, single or multi-valued, are one.
// MS-OXPROPS 2 (the properties and their types); MS-OXCDATA 2.11.1.
#include <array>
#include <cstdint>
#include <string_view>

#include "format/PropertyTypes.h"

namespace pelmora {

// A text, single or multi-valued, as either text type: the table keeps the UTF-16 ones.
constexpr uint16_t TextFamily(uint16_t type) {
    switch (type) {
        case PT_STRING8:
            return PT_UNICODE;
        case PT_MV_STRING8:
            return PT_MV_UNICODE;
        default:
            return type;
    }
}

// The table by tag, each tag below 0x8000 as the type it has, or the two it may have (the second
// 0 when it has one); a tag the table does not know has none.
struct KnownTagTypes {
    std::array<std::array<uint16_t, 2>, 0x8000> Types{};
};
extern const KnownTagTypes kKnownTagTypes;

// Whether a record of the unnamed property id may have type: any type for a property this table
// does not know. Every record of every context and row of a scan comes here, so it is one look
// into the table, inline.
inline bool TypeFitsTag(uint16_t id, uint16_t type) {
    if (id >= kKnownTagTypes.Types.size()) return true;
    const std::array<uint16_t, 2>& known = kKnownTagTypes.Types[id];
    if (known[0] == 0) return true;
    const uint16_t family = TextFamily(type);
    return family == known[0] || family == known[1];
}

// The type of the named property of set (as stored) that a LID, or a name, gives; 0 where the
// table does not fix one.
uint16_t NamedPropertyType(const std::array<uint8_t, 16>& set, uint32_t lid);
uint16_t NamedPropertyType(const std::array<uint8_t, 16>& set, std::string_view name);

// Whether lid may name a property of set: the LIDs of the appointment, task, contact, journal
// and note sets each lie in one block of 256 of their own (0x82xx, 0x81xx, 0x80xx, 0x87xx,
// 0x8Bxx); any LID of another set may. A list of sets one of whose GUIDs was altered into
// another of these names LIDs of the wrong block.
bool LidFitsSet(const std::array<uint8_t, 16>& set, uint32_t lid);

// Whether a record of a property whose type is known (nonzero) may have type.
bool TypeFitsKnown(uint16_t known, uint16_t type);

}  // namespace pelmora
