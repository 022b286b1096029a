#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "scan/IndexRows.h"

namespace pelmora {
namespace {

// The choice made the slow and obvious way: ids in SQLite's signed order; of each id's copies
// in rowid order (place + 1) the last in allocated space, or else the first.
KeptBlocks KeptByHand(const std::vector<PackedBlockRow>& rows) {
    std::map<int64_t, std::vector<int64_t>> byId;  // rowids of each id's copies
    for (std::size_t i = 0; i < rows.size(); ++i) {
        byId[rows[i].Id].push_back(static_cast<int64_t>(i + 1));
    }
    KeptBlocks kept;
    std::vector<int64_t> keptRowids;
    for (const auto& [id, rowids] : byId) {
        auto live = std::find_if(rowids.rbegin(), rowids.rend(),
                                 [&](int64_t rowid) { return !rows[rowid - 1].IsDeleted(); });
        const int64_t keep = live != rowids.rend() ? *live : rowids.front();
        kept.Rows.push_back(rows[keep - 1]);
        keptRowids.push_back(keep);
        for (int64_t rowid : rowids) {
            if (rowid != keep) kept.Dropped.push_back(rowid);
        }
    }
    std::sort(kept.Dropped.begin(), kept.Dropped.end());
    kept.InRowidOrder = std::is_sorted(keptRowids.begin(), keptRowids.end());
    return kept;
}

TEST(KeepOneRowPerBlockId, KeepsWhatTheRulesKeepInAnyOrderOfIds) {
    std::mt19937_64 random(18);
    struct Case {
        const char* Name;
        int Ids;     // distinct ids to draw from
        bool Order;  // copies come in id order
    };
    for (const Case& c :
         {Case{"unique, in order", 0, true}, Case{"repeated, in order", 40, true},
          Case{"repeated, any order", 40, false}, Case{"unique, any order", 0, false}}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<uint64_t> ids(1 + random() % 300);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                // Ids with the top bit set order first, as SQLite's signed integers.
                const uint64_t id = c.Ids != 0 ? random() % c.Ids : i;
                ids[i] = (id % 7 == 3 ? uint64_t{1} << 63 : 0) | (id * 4 + 4);
            }
            if (c.Order) {
                std::sort(ids.begin(), ids.end(), [](uint64_t a, uint64_t b) {
                    return static_cast<int64_t>(a) < static_cast<int64_t>(b);
                });
            }
            std::vector<PackedBlockRow> rows;
            for (uint64_t id : ids) {
                rows.push_back(*PackedBlockRow::Pack(id, (rows.size() + 1) * 64, random() % 8000,
                                                     random() % 3 == 0));
            }
            const KeptBlocks expected = KeptByHand(rows);
            const KeptBlocks kept = KeepOneRowPerBlockId(rows);
            EXPECT_EQ(kept.Rows, expected.Rows) << c.Name << " " << round;
            EXPECT_EQ(kept.Dropped, expected.Dropped) << c.Name << " " << round;
            EXPECT_EQ(kept.InRowidOrder, expected.InRowidOrder) << c.Name << " " << round;
        }
    }
    const KeptBlocks none = KeepOneRowPerBlockId({});
    EXPECT_TRUE(none.Rows.empty() && none.Dropped.empty() && none.InRowidOrder);
}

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
