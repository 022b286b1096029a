#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "scan/BlockCopyRuns.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

// What the merge should keep, made the slow and obvious way.
struct KeptCopies {
    std::vector<PackedBlockRow> Rows;
    std::vector<int64_t> Dropped;
    bool InRowidOrder = true;
};

// Ids in SQLite's signed order; of each id's copies in rowid order (place + 1) the last in
// allocated space, or else the first.
KeptCopies KeptByHand(const std::vector<PackedBlockRow>& rows) {
    std::map<int64_t, std::vector<int64_t>> byId;  // rowids of each id's copies
    for (std::size_t i = 0; i < rows.size(); ++i) {
        byId[rows[i].Id].push_back(static_cast<int64_t>(i + 1));
    }
    KeptCopies kept;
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

// The rows added in batches of a few, as the scan hands them over, and merged.
KeptCopies Merged(const std::vector<PackedBlockRow>& rows, std::size_t runRows) {
    BlockCopyRuns runs(runRows);
    for (std::size_t at = 0; at < rows.size(); at += 5) {
        runs.Add(std::span(rows).subspan(at, std::min<std::size_t>(5, rows.size() - at)));
    }
    KeptCopies kept;
    const DroppedCopies dropped = runs.Merge([&](const PackedBlockRow& row) {
        kept.Rows.push_back(row);
        return true;
    });
    EXPECT_FALSE(dropped.ReadFailed);
    kept.Dropped = dropped.Rowids;
    kept.InRowidOrder = dropped.InRowidOrder;
    return kept;
}

// Runs of one row, of a few rows (equal ids across their seams) and of all of them at once.
void ExpectMergesKeepWhatTheRulesKeep() {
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
            const KeptCopies expected = KeptByHand(rows);
            for (std::size_t runRows :
                 {std::size_t{1}, std::size_t{7}, std::size_t{64}, BlockCopyRuns::kRunRows}) {
                const KeptCopies kept = Merged(rows, runRows);
                const std::string what = std::string(c.Name) + " " + std::to_string(round) +
                                         " runs of " + std::to_string(runRows);
                EXPECT_EQ(kept.Rows, expected.Rows) << what;
                EXPECT_EQ(kept.Dropped, expected.Dropped) << what;
                EXPECT_EQ(kept.InRowidOrder, expected.InRowidOrder) << what;
            }
        }
    }
    const KeptCopies none = Merged({}, 4);
    EXPECT_TRUE(none.Rows.empty() && none.Dropped.empty() && none.InRowidOrder);
}

TEST(BlockCopyRuns, KeepOneCopyPerIdAsTheRulesDoAcrossRunSeams) {
    ExpectMergesKeepWhatTheRulesKeep();
}

TEST(BlockCopyRuns, SpillFullRunsToAFileAndHoldLittle) {
    BlockCopyRuns runs(1000);
    std::vector<PackedBlockRow> rows;
    // Two copies of each id, the later one in free space, in descending id order.
    for (uint64_t i = 0; i < 20000; ++i) {
        rows.push_back(*PackedBlockRow::Pack((20000 - i / 2) * 4, i * 64, 100, i % 2 == 1));
    }
    runs.Add(rows);
    EXPECT_EQ(runs.CopyCount(), rows.size());
    EXPECT_EQ(runs.FileBytes(), rows.size() * sizeof(BlockCopyRuns::Copy));
    EXPECT_LT(runs.MemoryBytes(), 100000u);
    std::size_t kept = 0;
    int64_t last = 0;
    const DroppedCopies dropped = runs.Merge([&](const PackedBlockRow& row) {
        EXPECT_TRUE(kept == 0 || row.Id > last);
        EXPECT_FALSE(row.IsDeleted());
        last = row.Id;
        return ++kept < 5000;  // the merge stops where the taker does
    });
    EXPECT_EQ(kept, 5000u);
    EXPECT_FALSE(dropped.InRowidOrder);
}

// A cache folder that cannot be made (its parent is a file): the runs stay in memory.
TEST(BlockCopyRuns, StayInMemoryWhereNoFileCanBeMade) {
    const test::UnusableCacheFolder noCache;
    BlockCopyRuns runs(1);
    runs.Add(std::vector{*PackedBlockRow::Pack(8, 64, 1, false),
                         *PackedBlockRow::Pack(4, 128, 1, false)});
    EXPECT_EQ(runs.FileBytes(), 0u);
    EXPECT_GT(runs.MemoryBytes(), 0u);
    ExpectMergesKeepWhatTheRulesKeep();
}

}  // namespace
}  // namespace pelmora
