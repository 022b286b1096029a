#pragma once
// The stored form of a multi-valued property. A fixed-size base type keeps its values one after
// another; a variable-size one (texts, binaries) keeps a 32-bit count N, N 32-bit offsets from
// the start of the block, then the values, each running to the next one's offset or, for the
// last, to the block's end.
// MS-PST 2.3.3.4 Multi-Valued Property Storage (2.3.3.4.1 fixed-size, 2.3.3.4.2 variable-size
// base types).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelmora {

// A multi-valued block split into its values, each a range of the block, in stored order.
struct MultiValueList {
    std::vector<std::span<const uint8_t>> Values;
    // Values left out because they do not lie between the end of the offsets and the end of
    // the block, or end before they start (offsets out of order).
    size_t Damaged = 0;

    bool Intact() const { return Damaged == 0; }
};

// Splits the stored block of a multi-valued property of type (the MV flag may be left off).
// An empty block is an empty list. Nothing when the base type has no stored form as a list,
// when a variable-size block cannot hold its count and offsets, or when a fixed-size block is
// not a whole number of values.
std::optional<MultiValueList> SplitMultiValues(uint16_t type, std::span<const uint8_t> block);

// The stored block of a variable-size list of values: the count, the offsets, the values.
std::vector<uint8_t> BuildMultiValueList(const std::vector<std::vector<uint8_t>>& values);

}  // namespace pelmora
