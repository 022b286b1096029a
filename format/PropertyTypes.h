#pragma once
// Property types: the low 16 bits of a property tag. The reader and the store library share
// these; a multi-valued type is its single type with MV_FLAG set.
// MS-OXCDATA 2.11.1 Property Data Types; where a value is kept: MS-PST 2.3.3.3 (PC BTH record)
// and 2.3.4.4.1 (row data).
#include <cstdint>

namespace pelmora {

enum PropertyType : uint16_t {
    PT_UNSPECIFIED = 0x0000,
    PT_NULL = 0x0001,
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
    PT_SVREID = 0x00FB,
    PT_SRESTRICTION = 0x00FD,
    PT_ACTIONS = 0x00FE,
    PT_BINARY = 0x0102,
    MV_FLAG = 0x1000,
    PT_MV_SHORT = MV_FLAG | PT_SHORT,
    PT_MV_LONG = MV_FLAG | PT_LONG,
    PT_MV_FLOAT = MV_FLAG | PT_FLOAT,
    PT_MV_I8 = MV_FLAG | PT_I8,
    PT_MV_STRING8 = MV_FLAG | PT_STRING8,
    PT_MV_UNICODE = MV_FLAG | PT_UNICODE,
    PT_MV_SYSTIME = MV_FLAG | PT_SYSTIME,
    PT_MV_BINARY = MV_FLAG | PT_BINARY,
};

constexpr bool IsMultiValued(uint32_t type) { return (type & MV_FLAG) != 0; }

// The size of a fixed-size type's value; 0 for a type of variable size.
constexpr unsigned FixedTypeSize(uint32_t type) {
    switch (type) {
        case PT_SHORT:
            return 2;
        case PT_LONG:
        case PT_FLOAT:
        case PT_ERROR:
        case PT_BOOLEAN:
            return 4;
        case PT_DOUBLE:
        case PT_CURRENCY:
        case PT_APPTIME:
        case PT_I8:
        case PT_SYSTIME:
            return 8;
        case PT_CLSID:
            return 16;
        default:
            return 0;
    }
}

// Whether a file may store a value of this type: the types the format defines, single and
// multi-valued. Any other code is damage; no reader knows the shape of its value.
constexpr bool IsKnownType(uint32_t type) {
    switch (type) {
        case PT_NULL:
        case PT_ERROR:
        case PT_BOOLEAN:
        case PT_OBJECT:
        case PT_STRING8:
        case PT_UNICODE:
        case PT_SVREID:
        case PT_SRESTRICTION:
        case PT_ACTIONS:
        case PT_BINARY:
        case PT_MV_STRING8:
        case PT_MV_UNICODE:
        case PT_MV_BINARY:
            return true;
        default:
            break;
    }
    // The numbers, times and GUIDs, single or multi-valued (there is no list of booleans or of
    // errors).
    const uint32_t base = type & ~uint32_t(MV_FLAG);
    if (IsMultiValued(type) && (base == PT_ERROR || base == PT_BOOLEAN)) return false;
    return FixedTypeSize(base) != 0;
}

// The fixed types of at most four bytes: a property context keeps them in the record's 32-bit
// value, a table row in the cell.
constexpr bool IsInlineType(uint32_t type) {
    const unsigned size = FixedTypeSize(type);
    return size != 0 && size <= 4;
}

// The fixed 8-byte types: a table row holds them in the cell; a property context on the heap.
constexpr bool IsEightByteType(uint32_t type) { return FixedTypeSize(type) == 8; }

}  // namespace pelmora
