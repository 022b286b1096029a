/*
 * Round-trips edge values through PackedBlockRow::Pack: zero offset and size, an id with every bit
 * set but the lowest two, the top id bit alone, the largest offset and a size of 0xFFFF. One past
 * the largest offset, or a size of 0x10000, is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "scan/IndexRows.h"

namespace pelmora {
namespace {

TEST(PackedBlockRow, HoldsEveryBlockTheFormatCanHaveAndRefusesTheRest) {
    const uint64_t lastOffset = PackedBlockRow::kLargestOffset;
    for (const auto& [id, offset, size, deleted] :
         {std::tuple{uint64_t{4}, uint64_t{0}, uint64_t{0}, false},
          std::tuple{~uint64_t{3}, lastOffset, uint64_t{0xFFFF}, true},
          std::tuple{uint64_t{1} << 63, lastOffset - 1, uint64_t{1}, false}}) {
        const auto row = PackedBlockRow::Pack(id, offset, size, deleted);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->C4Id(), id);
        EXPECT_EQ(row->Offset(), offset);
        EXPECT_EQ(row->Size(), size);
        EXPECT_EQ(row->IsDeleted(), deleted);
    }
    EXPECT_FALSE(PackedBlockRow::Pack(4, lastOffset + 1, 1, false));
    EXPECT_FALSE(PackedBlockRow::Pack(4, 0, 0x10000, false));
}

}  // namespace
}  // namespace pelmora
