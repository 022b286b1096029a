// The block index of a file being written keeps its old records in a temporary file: they come
// back as they were kept or last changed, in order and one at a time.
#include <gtest/gtest.h>

#include "pststore/BlockTable.h"

namespace pelmora::pststore {
namespace {

BlockInfo Record(uint64_t i, uint32_t refs) {
    return BlockInfo{i * 512 + 0x4400, uint16_t(i % 8000), uint16_t(i % 8000 + 1), refs,
                     uint32_t(i % 3 == 0)};
}

void ExpectSame(const BlockInfo& a, const BlockInfo& b, uint64_t i) {
    EXPECT_EQ(a.Ib, b.Ib) << i;
    EXPECT_EQ(a.Size, b.Size) << i;
    EXPECT_EQ(a.Inflated, b.Inflated) << i;
    EXPECT_EQ(a.Refs, b.Refs) << i;
    EXPECT_EQ(a.Internal, b.Internal) << i;
}

TEST(BlockTable, RecordsComeBackAsKeptOrChangedFromMemoryAndFromTheFile) {
    // Several times what the table holds in memory.
    constexpr uint64_t kCount = 5 * SpillFile::kBufferBytes / sizeof(BlockInfo);
    BlockTable table;
    for (uint64_t i = 0; i < kCount; ++i) table.Append(Record(i, 1));
    ASSERT_EQ(table.Count(), kCount);
    EXPECT_GT(table.FileBytes(), 3 * SpillFile::kBufferBytes);
    // Changed in the file (read back just before, and not), and in memory.
    auto refs = [](uint64_t i) -> uint32_t { return i % 7 == 0 ? 0 : i % 11 == 0 ? 3 : 1; };
    ASSERT_TRUE(table.At(70).IsOk());
    for (uint64_t i = 0; i < kCount; i += 7 * 11 * 13) {
        for (uint64_t k = i; k < std::min(kCount, i + 100); ++k) {
            if (refs(k) != 1) {
                ASSERT_TRUE(table.Replace(k, Record(k, refs(k))));
            }
        }
    }
    const auto expectedRefs = [&](uint64_t k) { return k % (7 * 11 * 13) < 100 ? refs(k) : 1u; };
    // In order, as closing reads them, then backwards, as lookups may jump about.
    for (uint64_t i = 0; i < kCount; ++i) {
        auto got = table.At(i);
        ASSERT_TRUE(got) << got.Message();
        ExpectSame(*got, Record(i, expectedRefs(i)), i);
    }
    for (uint64_t i = kCount; i-- > 0;) {
        auto got = table.At(i);
        ASSERT_TRUE(got) << got.Message();
        ExpectSame(*got, Record(i, expectedRefs(i)), i);
    }
    EXPECT_FALSE(table.At(kCount));
    EXPECT_FALSE(table.Replace(kCount, Record(kCount, 1)));
    EXPECT_LE(table.MemoryBytes(), 2 * SpillFile::kBufferBytes + 4096);
}

}  // namespace
}  // namespace pelmora::pststore
