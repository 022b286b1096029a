/*
 * Tests the folder and combined-table steps of ScanIndexDb on a fresh index per test, which the
 * fixture makes with its schema and a Lost&Found folder. The first test inserts folders,
 * placeholders, a duplicate id, an orphan and a cycle, then checks the path, item count and level
 * each folder row ends with. The second test builds the combined tables from one block and three
 * nodes and checks the lookups, index creation and the scan-complete flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "scan/ScanIndexDb.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class FolderPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::MakeScratchDir("pelmora-folders");
        db_.Path = (dir_ / "index").string();
        ASSERT_TRUE(db_.CreateSchema());
        ASSERT_TRUE(db_.InsertLostAndFoundFolder());
    }
    void TearDown() override {
        db_.Close();
        fs::remove_all(dir_);
    }
    // Each item is a common row under the folder, at 0x200000 plus 32 per item; these rows are
    // what MssgCount counts.
    void Items(uint64_t folder, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(
                db_.InsertCommonRow(0x200000 + 32 * i, folder, 1, {0x40, 0x5000, 100, 0}, {}));
        }
    }
    // Id -> (path, count, level) of every FOLDER row; rows with one id must agree.
    std::map<uint64_t, std::tuple<std::string, int, int>> Folders() {
        std::map<uint64_t, std::tuple<std::string, int, int>> folders;
        int result = SQLITE_OK;
        StatementPtr query = PrepareStatement(
            db_.Handle, "SELECT Id, FolderPath, MssgCount, Level FROM FOLDER;", result);
        // A failed prepare leaves query null and the map empty.
        while (query && sqlite3_step(query.get()) == SQLITE_ROW) {
            const uint64_t id = ColumnU64(query.get(), 0);
            std::tuple<std::string, int, int> row{
                reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 1)),
                sqlite3_column_int(query.get(), 2), sqlite3_column_int(query.get(), 3)};
            auto [it, added] = folders.emplace(id, row);
            EXPECT_TRUE(added || it->second == row) << id;
        }
        return folders;
    }
    fs::path dir_;
    ScanIndexDb db_;
};

TEST_F(FolderPathsTest, PathsLevelsAndCountsFollowTheParents) {
    ASSERT_TRUE(db_.InsertFolder(0x8022, 0x122, "Inbox", 1, 0x100));
    ASSERT_TRUE(db_.InsertFolder(0x8042, 0x8022, "Bob's mail", 1, 0x104));
    ASSERT_TRUE(db_.InsertFolder(0x8062, 0x8042, "Deep", 1, 0x108));
    // With no parent row, Orphan goes under a second Lost&Found level, as
    // Root/Lost&Found/Lost&Found/Orphan at level 3.
    ASSERT_TRUE(db_.InsertFolder(0x8082, 0x9999, "Orphan", 1, 0x10C));  // parent has no row
    // Placeholders are named Lost&Found: followed by the id in lowercase hex, as with 80c2 below.
    ASSERT_TRUE(db_.InsertPlaceholderFolder(0x80A2));                   // empty: pruned
    ASSERT_TRUE(db_.InsertPlaceholderFolder(0x80C2));                   // has a child: kept
    ASSERT_TRUE(db_.InsertFolder(0x80E2, 0x80C2, "Child", 1, 0x110));
    ASSERT_TRUE(db_.InsertPlaceholderFolder(0x8102));  // has items: kept
    // One id twice: both rows take the path of the row with the smaller parent.
    ASSERT_TRUE(db_.InsertFolder(0x8122, 0x8022, "Twin", 1, 0x114));
    ASSERT_TRUE(db_.InsertFolder(0x8122, 0x8042, "Twin", 1, 0x118));
    // A cycle of parents ends under Lost&Found.
    ASSERT_TRUE(db_.InsertFolder(0x8142, 0x8162, "Ping", 1, 0));
    ASSERT_TRUE(db_.InsertFolder(0x8162, 0x8142, "Pong", 1, 0));
    Items(0x8022, 3);
    Items(0x8062, 1);
    Items(0x8102, 2);
    ASSERT_TRUE(db_.ComputeFolderPaths());
    // Pruning after the paths are set drops the empty placeholder 0x80A2, which is absent from the
    // expected map.
    ASSERT_TRUE(db_.PruneEmptyLostAndFound());

    // Level counts the path components after Root, so Root/Inbox is level 1; Lost&Found has id 5.
    const std::map<uint64_t, std::tuple<std::string, int, int>> expected = {
        {5, {"Root/Lost&Found", 0, 1}},
        {0x8022, {"Root/Inbox", 3, 1}},
        {0x8042, {"Root/Inbox/Bob's mail", 0, 2}},
        {0x8062, {"Root/Inbox/Bob's mail/Deep", 1, 3}},
        {0x8082, {"Root/Lost&Found/Lost&Found/Orphan", 0, 3}},
        {0x80C2, {"Root/Lost&Found/Lost&Found:80c2", 0, 2}},
        {0x80E2, {"Root/Lost&Found/Lost&Found:80c2/Child", 0, 3}},
        {0x8102, {"Root/Lost&Found/Lost&Found:8102", 2, 2}},
        {0x8122, {"Root/Inbox/Twin", 0, 2}},
        {0x8142, {"Root/Lost&Found/Ping/Pong/Ping", 0, 4}},
        {0x8162, {"Root/Lost&Found/Pong/Ping/Pong", 0, 4}},
    };
    EXPECT_EQ(Folders(), expected);
}

TEST_F(FolderPathsTest, ParentsAndChildrenAreFoundInCombined) {
    ASSERT_TRUE(db_.InsertBlockRow(0x40, 0x5000, 100, false));
    ASSERT_TRUE(db_.InsertNodeRow(0x8022, 0x40, 0, 0x122, true));
    ASSERT_TRUE(db_.InsertNodeRow(0x200024, 0x40, 0, 0x8022, true));
    ASSERT_TRUE(db_.InsertNodeRow(0x200044, 0x40, 0, 0x8022, true));
    // The block table is partitioned before the combined tables are built, and the unindexed copy
    // is made before the index.
    ASSERT_TRUE(db_.PartitionBlockTable());
    ASSERT_TRUE(db_.BuildCombined());
    ASSERT_TRUE(db_.CreateUnindexedCombined());
    ASSERT_TRUE(db_.CreateCombinedIndex());
    EXPECT_EQ(db_.ScalarInt("SELECT COUNT(*) FROM COMBINED_UNINDEXED;"), 2u);  // ids to 0x200024
    // HasChildOrNode returns a child id of the first id if it has children (here 0x200024), else
    // the second id if it is a node, else 0.
    EXPECT_EQ(db_.HasChildOrNode(0x8022, 0x7777), 0x200024);                   // has children
    EXPECT_EQ(db_.HasChildOrNode(0x9999, 0x8022), 0x8022);  // its parent is a node
    EXPECT_EQ(db_.HasChildOrNode(0x9999, 0x7777), 0);
    ASSERT_TRUE(db_.CreateTableIndexes());
    ASSERT_TRUE(db_.MarkScanComplete());
    EXPECT_EQ(db_.ScalarInt("SELECT FileScanComplete FROM FILE_SCAN_STATUS;"), 1u);
    EXPECT_FALSE(db_.CreateTableIndexes());  // the indexes exist: a visible failure
    EXPECT_FALSE(db_.LastError.empty());
}

}  // namespace
}  // namespace pelmora
