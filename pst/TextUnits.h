#pragma once
// A text value's code units, 8-bit or UTF-16, read in place: the checks that hold one text
// against another compare units, not converted strings.
#include <algorithm>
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
    // The first count units.
    TextUnits First(std::size_t count) const {
        TextUnits first = *this;
        first.Bytes = Bytes.first(std::min(count, Count()) * Unit);
        return first;
    }
    // The units from index on.
    TextUnits From(std::size_t index) const {
        TextUnits rest = *this;
        rest.Bytes = Bytes.subspan(std::min(index, Count()) * Unit);
        return rest;
    }
};

// Whether two texts are alike, letters of the ASCII range in either case where anyCase. An
// 8-bit character beyond that range is held against UTF-16 by nothing (its code page is not
// known here): such texts are taken as alike.
inline bool SameText(const TextUnits& left, const TextUnits& right, bool anyCase) {
    if (left.Unit != right.Unit && !(left.Unit == 1 ? left : right).Ascii()) return true;
    if (left.Count() != right.Count()) return false;
    const auto fold = [anyCase](uint16_t unit) {
        return anyCase && unit >= 'A' && unit <= 'Z' ? uint16_t(unit - 'A' + 'a') : unit;
    };
    for (std::size_t i = 0; i < left.Count(); ++i)
        if (fold(left.At(i)) != fold(right.At(i))) return false;
    return true;
}

}  // namespace pelmora
