#pragma once
// Decoded properties of a property context or of one table row.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {

// Property types (the low 16 bits of a property tag).
enum PropertyType : uint32_t {
    PT_SHORT = 0x0002,
    PT_LONG = 0x0003,
    PT_FLOAT = 0x0004,
    PT_DOUBLE = 0x0005,
    PT_CURRENCY = 0x0006,
    PT_APPTIME = 0x0007,
    PT_ERROR = 0x000A,
    PT_BOOLEAN = 0x000B,
    PT_OBJECT = 0x000D,
    PT_I8 = 0x0014,
    PT_STRING8 = 0x001E,
    PT_UNICODE = 0x001F,
    PT_SYSTIME = 0x0040,
    PT_CLSID = 0x0048,
    PT_BINARY = 0x0102,
    PT_MV_SHORT = 0x1002,
    PT_MV_LONG = 0x1003,
    PT_MV_I8 = 0x1014,
    PT_MV_STRING8 = 0x101E,
    PT_MV_UNICODE = 0x101F,
    PT_MV_SYSTIME = 0x1040,
    PT_MV_BINARY = 0x1102,
};

// True for the types whose value sits in the 32-bit slot of a record or cell.
inline bool IsInlineType(uint32_t type) {
    return type == PT_SHORT || type == PT_LONG || type == PT_FLOAT || type == PT_BOOLEAN ||
           type == PT_ERROR;
}

// True for the fixed 8-byte types, which a table row holds directly.
inline bool IsEightByteType(uint32_t type) {
    return type == PT_DOUBLE || type == PT_CURRENCY || type == PT_APPTIME || type == PT_I8 ||
           type == PT_SYSTIME;
}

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

    const PropertyValue* Find(int32_t id) const {
        for (const auto& value : Values)
            if (value.Id == id) return &value;
        return nullptr;
    }
};

}  // namespace pelmora
