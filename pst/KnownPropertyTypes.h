#pragma once
// The type a property of known meaning always has: the standard tags, and the named properties
// of the well-known property sets. A record of such a property with another type is no value
// of it (a retyped record reads its bytes as another kind of value). Writers keep a text as
// 8-bit or as UTF-16, so the two text types, single or multi-valued, are one.
// MS-OXPROPS 2 (the properties and their types); MS-OXCDATA 2.11.1.
#include <array>
#include <cstdint>
#include <string_view>

namespace pelmora {

// Whether a record of the unnamed property id may have type: any type for a property this table
// does not know.
bool TypeFitsTag(uint16_t id, uint16_t type);

// The type of the named property of set (as stored) that a LID, or a name, gives; 0 where the
// table does not fix one.
uint16_t NamedPropertyType(const std::array<uint8_t, 16>& set, uint32_t lid);
uint16_t NamedPropertyType(const std::array<uint8_t, 16>& set, std::string_view name);

// Whether a record of a property whose type is known (nonzero) may have type.
bool TypeFitsKnown(uint16_t known, uint16_t type);

}  // namespace pelmora
