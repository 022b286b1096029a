#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "scan/IndexRows.h"

namespace pelmora {
namespace {

// The choice made the slow and obvious way: ids in SQLite's signed order; of each id's copies
// in rowid order the last in allocated space, or else the first.
std::vector<BlockRow> KeptByHand(const std::vector<BlockRow>& rows, std::vector<int64_t>& dropped) {
    std::map<int64_t, std::vector<BlockRow>> byId;
    for (const BlockRow& row : rows) byId[static_cast<int64_t>(row.C4Id)].push_back(row);
    std::vector<BlockRow> kept;
    dropped.clear();
    for (const auto& [id, copies] : byId) {
        auto live = std::find_if(copies.rbegin(), copies.rend(),
                                 [](const BlockRow& row) { return !row.IsDeleted; });
        const BlockRow& keep = live != copies.rend() ? *live : copies.front();
        kept.push_back(keep);
        for (const BlockRow& row : copies) {
            if (row.RowId != keep.RowId) dropped.push_back(row.RowId);
        }
    }
    std::sort(dropped.begin(), dropped.end());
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
            std::vector<BlockRow> rows;
            for (uint64_t id : ids) {
                const auto rowid = static_cast<int64_t>(rows.size() + 1);
                rows.push_back({rowid, id, static_cast<uint64_t>(rowid) * 64,
                                static_cast<uint32_t>(random() % 8000), random() % 3 == 0});
            }
            std::vector<int64_t> expectedDropped, dropped{99};
            const std::vector<BlockRow> expected = KeptByHand(rows, expectedDropped);
            EXPECT_EQ(KeepOneRowPerBlockId(rows, dropped), expected) << c.Name << " " << round;
            EXPECT_EQ(dropped, expectedDropped) << c.Name << " " << round;
        }
    }
    std::vector<int64_t> dropped{99};
    EXPECT_TRUE(KeepOneRowPerBlockId({}, dropped).empty());
    EXPECT_TRUE(dropped.empty());
}

}  // namespace
}  // namespace pelmora
