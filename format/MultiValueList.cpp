/*
 * Splits a multi-valued property's stored block into one span per value, and builds the
 * variable-size form of such a block. SplitMultiValues drops the MV flag and sends the base type
 * either to the offset-table splitter or to the fixed-width splitter. BuildMultiValueList writes
 * the layout that SplitVariable reads.
 */
#include "format/MultiValueList.h"

#include "format/LittleEndian.h"
#include "format/PropertyTypes.h"

namespace pelmora {

namespace {

constexpr size_t kSlotSize = 4;  // the count and each offset

bool IsVariableSize(uint16_t base) {
    return base == PT_STRING8 || base == PT_UNICODE || base == PT_BINARY || base == PT_SVREID;
}

std::optional<MultiValueList> SplitFixed(std::span<const uint8_t> block, size_t width) {
    // A block that is not a whole number of values is refused; for example, 6 bytes of PT_LONG.
    if (block.size() % width != 0) return std::nullopt;
    MultiValueList list;
    list.Values.reserve(block.size() / width);
    for (size_t at = 0; at < block.size(); at += width)
        list.Values.push_back(block.subspan(at, width));
    return list;
}

std::optional<MultiValueList> SplitVariable(std::span<const uint8_t> block) {
    MultiValueList list;
    // An empty block is an empty list, not a refusal.
    if (block.empty()) return list;
    if (block.size() < kSlotSize) return std::nullopt;
    const size_t count = Get32(block.data());
    // Dividing instead of multiplying keeps a huge count from wrapping; a 12-byte block allows at
    // most 2 values.
    if (count > block.size() / kSlotSize - 1) return std::nullopt;
    const size_t first = kSlotSize * (count + 1);  // where the values may start
    list.Values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t start = Get32(&block[kSlotSize * (i + 1)]);
        const size_t end = i + 1 < count ? Get32(&block[kSlotSize * (i + 2)]) : block.size();
        // A bad value is counted and skipped, and the rest are still read.
        if (start < first || start > end || end > block.size()) {
            ++list.Damaged;
            continue;
        }
        list.Values.push_back(block.subspan(start, end - start));
    }
    return list;
}

}  // namespace

std::optional<MultiValueList> SplitMultiValues(uint16_t type, std::span<const uint8_t> block) {
    const uint16_t base = type & ~uint16_t(MV_FLAG);
    if (IsVariableSize(base)) return SplitVariable(block);
    if (const size_t width = FixedTypeSize(base)) return SplitFixed(block, width);
    return std::nullopt;
}

std::vector<uint8_t> BuildMultiValueList(const std::vector<std::vector<uint8_t>>& values) {
    // The first value starts after the count and the offsets; with 2 values that is offset 12.
    size_t size = kSlotSize * (values.size() + 1);
    std::vector<uint8_t> block;
    Append32(block, uint32_t(values.size()));
    for (const auto& value : values) {
        Append32(block, uint32_t(size));
        size += value.size();
    }
    block.reserve(size);
    for (const auto& value : values) block.insert(block.end(), value.begin(), value.end());
    return block;
}

}  // namespace pelmora
