#pragma once
// Decoded properties of a property context or of one table row.
#include <cstdint>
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
};

// One property context, or one row of a table context.
struct PropertyRowSet {
    uint32_t RowCount = 1;  // rows of the whole context: 1 for a property context
    std::vector<PropertyValue> Values;
    // Values left out because the heap allocation that holds them could not be read, or is not
    // of the size of their fixed-size type.
    uint32_t Unread = 0;

    const PropertyValue* Find(int32_t id) const {
        for (const auto& value : Values)
            if (value.Id == id) return &value;
        return nullptr;
    }
};

}  // namespace pelmora
