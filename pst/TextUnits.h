#pragma once
// A text value's code units, 8-bit or UTF-16, read in place: the checks that hold one text
// against another compare units, not converted strings.
#include <cstddef>
#include <cstdint>
#include <span>

#include "format/PropertyTypes.h"
#include "pst/PropertyValue.h"

namespace pelmora {

inline bool IsTextType(uint32_t type) { return type == PT_UNICODE || type == PT_STRING8; }

// A text's code units without the NULs that may end it (and an odd last byte of UTF-16).
struct TextUnits {
    std::span<const uint8_t> Bytes;
    std::size_t Unit = 1;

    TextUnits(std::span<const uint8_t> bytes, bool wide) : Bytes(bytes), Unit(wide ? 2 : 1) {
        Bytes = Bytes.first(Bytes.size() - Bytes.size() % Unit);
        while (Bytes.size() >= Unit && At(Count() - 1) == 0)
            Bytes = Bytes.first(Bytes.size() - Unit);
    }
    // None for a value that is not a text.
    explicit TextUnits(const PropertyValue& value)
        : TextUnits(IsTextType(value.Type) && value.Data ? std::span<const uint8_t>(*value.Data)
                                                         : std::span<const uint8_t>(),
                    value.Type == PT_UNICODE) {}

    std::size_t Count() const { return Bytes.size() / Unit; }
    uint16_t At(std::size_t index) const {
        return Unit == 1 ? Bytes[index] : uint16_t(Bytes[2 * index] | Bytes[2 * index + 1] << 8);
    }
    bool Ascii() const {
        for (std::size_t i = 0; i < Count(); ++i)
            if (At(i) >= 0x80) return false;
        return true;
    }
};

}  // namespace pelmora
