// The walk's record of what it did with each item row, kept in the scratch index: every row
// comes back by its node in the order noted, whether it went to the index in a batch of its own
// or joined a transaction the index had open, and a record nothing started reads as failed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "split/damage/WalkRecord.h"

namespace pelmora {
namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

std::unique_ptr<sqlite3, DbCloser> OpenDb() {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    return std::unique_ptr<sqlite3, DbCloser>(db);
}

// Rows of many batches: node n's rows are noted at steps n and n + kNodes, the second in
// another folder, so that a row lost, doubled or reordered at a batch's edge shows.
TEST(WalkRecord, RowsComeBackByNodeInTheOrderNotedAcrossBatches) {
    constexpr uint32_t kNodes = 1500;
    for (const bool transactionOpen : {false, true}) {
        SCOPED_TRACE(transactionOpen ? "within the index's transaction" : "on their own");
        const auto db = OpenDb();
        WalkRecord record;
        record.Start(db.get());
        ASSERT_TRUE(record.Sound());
        if (transactionOpen)
            ASSERT_EQ(sqlite3_exec(db.get(), "BEGIN;", nullptr, nullptr, nullptr), SQLITE_OK);
        for (uint32_t round = 0; round < 2; ++round)
            for (uint32_t node = 1; node <= kNodes; ++node)
                record.Note({node * 32 + 4, 0x8022 + round, RowOutcome(node % 3), round == 1});
        EXPECT_EQ(record.Count(), 2 * kNodes);
        for (const uint32_t node : {1u, 1024u, 1025u, kNodes}) {
            const std::vector<WalkedRow> rows = record.RowsOf(node * 32 + 4);
            ASSERT_EQ(rows.size(), 2u) << node;
            for (uint32_t round = 0; round < 2; ++round) {
                EXPECT_EQ(rows[round].Node, node * 32 + 4);
                EXPECT_EQ(rows[round].Folder, 0x8022 + round);
                EXPECT_EQ(rows[round].Outcome, RowOutcome(node % 3));
                EXPECT_EQ(rows[round].NoLiveEntry, round == 1);
            }
        }
        EXPECT_TRUE(record.RowsOf(kNodes * 32 + 36).empty());
        EXPECT_TRUE(record.Sound());
        if (transactionOpen) {
            // The rows joined the open transaction rather than ending it.
            EXPECT_EQ(sqlite3_get_autocommit(db.get()), 0);
            EXPECT_EQ(sqlite3_exec(db.get(), "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // A fresh start forgets the rows of the walk before.
        record.Start(db.get());
        EXPECT_TRUE(record.RowsOf(36).empty());
        EXPECT_EQ(record.Count(), 0u);
    }
}

TEST(WalkRecord, ARecordNothingStartedReadsAsFailed) {
    WalkRecord record;
    record.Note({36, 0x8022, RowOutcome::Written, false});
    EXPECT_TRUE(record.RowsOf(36).empty());
    EXPECT_FALSE(record.Sound());
}

}  // namespace
}  // namespace pelmora
