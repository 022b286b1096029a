#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "scan/ScanIndexDb.h"
#include "state/HeadlessUiPort.h"
#include "support/Fixtures.h"
#include "support/ScanTables.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class ScanIndexDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::MakeScratchDir("pelmora-index");
        ASSERT_FALSE(dir_.empty());
        db_.Path = (dir_ / "index").string();
        ASSERT_TRUE(db_.CreateSchema()) << db_.LastError;
    }
    void TearDown() override {
        db_.Close();
        fs::remove_all(dir_);
    }

    // Rows of a query, every column as text ("NULL" for null).
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        int result = SQLITE_OK;
        StatementPtr query = PrepareStatement(db_.Handle, sql, result);
        EXPECT_TRUE(query) << sqlite3_errmsg(db_.Handle);
        if (!query) return rows;
        while (sqlite3_step(query.get()) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(query.get()); ++c) {
                const unsigned char* text = sqlite3_column_text(query.get(), c);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
        return rows;
    }

    fs::path dir_;
    ScanIndexDb db_;
};

TEST_F(ScanIndexDbTest, SchemaHasTheTablesColumnsAndTypesInCreationOrder) {
    const std::string blockColumns =
        "C4Id INTEGER,C4IdOffset INTEGER,C4IdSize INTEGER,IndexId INTEGER,IndexIdOffset INTEGER,"
        "IndexIdSize INTEGER";
    const std::string contactColumns =
        "Id INTEGER,ParentId INTEGER,Deleted BOOL,DistributionList BOOL,ContactDisplayAs TEXT,"
        "ContactToolTipDesc TEXT,strDescLine1 TEXT,strDescLine2 TEXT,strDescLine3 TEXT,"
        "strDescLine4 TEXT,strDescLine5 TEXT,strDescLine6 TEXT,strDescLine7 TEXT," +
        blockColumns + ",InfoData TEXT";
    const std::string journalColumns =
        "Id INTEGER,ParentId INTEGER,Subject TEXT,DueDate INTEGER,AttachmentCount INTEGER,"
        "Deleted BOOL," +
        blockColumns + ",InfoData TEXT";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ID1", "BcId INTEGER,C4Id INTEGER,IndexId INTEGER,ParentId INTEGER,SameId BOOL"},
        {"ID2", "C4Id INTEGER,Offset INTEGER,Size INTEGER,IsDeleted BOOL"},
        {"COMBINED",
         "BcId INTEGER,C4Id INTEGER,C4IdOffset INTEGER,C4IdSize INTEGER,IndexId INTEGER,"
         "IndexIdOffset INTEGER,IndexIdSize INTEGER,ParentId INTEGER,SameId BOOL,C4IdIsDel BOOL"},
        {"COMMON",
         "Id INTEGER,ParentId INTEGER,Type INTEGER,C4Id INTEGER,C4IdOffset INTEGER,"
         "C4IdSize INTEGER,IndexId INTEGER,IndexIdOffset INTEGER,IndexIdSize INTEGER,"
         "SameId BOOL,C4IdIsDel BOOL"},
        {"FOLDER",
         "Id INTEGER,ParentId INTEGER,FolderName TEXT,FolderPath TEXT,MssgCount INTEGER,"
         "Level INTEGER,Type INTEGER,C4Id INTEGER,DeletedFolder BOOL"},
        {"MAIL",
         "Id INTEGER,ParentId INTEGER,Subject TEXT,Sender TEXT,Receiver TEXT,Importance INTEGER,"
         "Date INTEGER,AttachmentCount INTEGER,Deleted BOOL,SentDate INTEGER,IsRead BOOL,"
         "DisplayDate TEXT,InFolder TEXT,FolderPath TEXT,C4Id INTEGER,C4IdSize INTEGER,"
         "IndexId INTEGER,C4IdOffset INTEGER,IndexIdOffset INTEGER,IndexIdSize INTEGER"},
        {"APPOINTMENT",
         "Id INTEGER,ParentId INTEGER,Subject TEXT,StartDate INTEGER,EndDate INTEGER,"
         "Deleted BOOL,Recurring BOOL," +
             blockColumns + ",InfoData TEXT"},
        {"CONTACT", contactColumns},
        {"NOTE",
         "Id INTEGER,ParentId INTEGER,Subject TEXT,Data TEXT,Deleted BOOL,"
         "ColorCode INTEGER," +
             blockColumns + ",InfoData TEXT"},
        {"JOURNAL", journalColumns},
        {"TASK", journalColumns},
        {"DISTLIST", contactColumns},
        {"FILE_SCAN_STATUS", "FileScanComplete BOOL"},
        {"FILE_INFORMATION", "FileInfo TEXT"},
    };
    auto tables = Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid;");
    ASSERT_EQ(tables.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tables[i][0], expected[i].first);
        std::string columns;
        for (const auto& column : Rows("SELECT name, type FROM pragma_table_info('" +
                                       expected[i].first + "') ORDER BY cid;")) {
            columns += (columns.empty() ? "" : ",") + column[0] + " " + column[1];
        }
        EXPECT_EQ(columns, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(Rows("SELECT * FROM FILE_SCAN_STATUS;"),
              (std::vector<std::vector<std::string>>{{"0"}}));
    // The index file carries ".DAT" on disk.
    EXPECT_TRUE(fs::exists(dir_ / "index.DAT"));
}

TEST(ScanIndexDbPath, DatIsAppendedUnlessTheFileNameHasAThreeLetterExtension) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/c/src_2026-01-01_10_00_00", "/c/src_2026-01-01_10_00_00.DAT"},
        {"/c/name.abc", "/c/name.abc"},
        {"/c/name.ab", "/c/name.ab.DAT"},
        {"/c/name.abcd", "/c/name.abcd.DAT"},
        {"/c.abc/name", "/c.abc/name.DAT"},  // a dot in a folder name does not count
    };
    for (const auto& [path, disk] : cases) EXPECT_EQ(ScanIndexDb::DiskPathOf(path), disk) << path;
}

// The index is a scratch file: readers share it through the WAL, and nothing is synced, on
// creation, on reopening or at a close.
TEST_F(ScanIndexDbTest, TheIndexUsesTheWalWithoutSyncs) {
    const std::vector<std::vector<std::string>> off = {{"0"}}, wal = {{"wal"}};
    EXPECT_EQ(Rows("PRAGMA synchronous;"), off);
    EXPECT_EQ(Rows("PRAGMA journal_mode;"), wal);
    db_.Close();
    db_.OpenOrCreate(db_.Path);
    ASSERT_TRUE(db_.IsOpen());
    EXPECT_EQ(Rows("PRAGMA synchronous;"), off);
    EXPECT_EQ(Rows("PRAGMA journal_mode;"), wal);
}

// A query that fails, when prepared or at its step, answers nothing with its reason, never
// the 0 of a missing row.
TEST_F(ScanIndexDbTest, ScalarIntKeepsTheLowThirtyTwoBitsAndSaysWhenItFails) {
    EXPECT_EQ(db_.ScalarInt("SELECT 4294967297;"), 1u);
    EXPECT_EQ(db_.ScalarInt("SELECT C4Id FROM ID2;"), 0u);  // no row
    for (const char* failing : {"SELECT nonsense FROM nowhere;",
                                "SELECT abs(-9223372036854775808);"}) {  // fails at its step
        db_.LastError.clear();
        EXPECT_FALSE(db_.ScalarInt(failing)) << failing;
        EXPECT_NE(db_.LastResult, SQLITE_OK);
        EXPECT_FALSE(db_.LastError.empty());
    }
}

// Block partitions: ids are spread over six tables in ascending order; look-ups pick the
// table by the five bounds.
struct PartitionCase {
    std::vector<uint64_t> blockIds;
    std::vector<int> partitionSizes;  // rows of ID2_1 .. ID2_6
};

TEST_F(ScanIndexDbTest, PartitionsSplitBlocksByIdAndEveryBlockIsFound) {
    const std::vector<PartitionCase> cases = {
        {{}, {0, 0, 0, 0, 0, 0}},
        {{8, 4, 12}, {0, 0, 0, 0, 0, 3}},  // fewer than six blocks: all in the last table
        {{4, 8, 12, 16, 20, 24}, {1, 1, 1, 1, 1, 1}},
        // 13 blocks: two per table, the remainder in the last; ids in any order.
        {{0x40, 0x4, 0x8, 0x30, 0xC, 0x10, 0x14, 0x18, 0x1C, 0x20, 0x24, 0x28, 0x2C},
         {2, 2, 2, 2, 2, 3}},
        // Ids with the top bit set sort first in SQLite's signed order and are still found.
        {{0x8000000000000004, 0x10, 0x7FFFFFFFFFFFFFF8, 0xFFFFFFFFFFFFFFFC, 0x20, 0x24, 0x28},
         {1, 1, 1, 1, 1, 2}},
    };
    for (const auto& test : cases) {
        TearDown();
        SetUp();
        // Offsets stay below 128 TiB, as every block's does.
        const auto offsetOf = [](uint64_t id) { return id * 64 & PackedBlockRow::kLargestOffset; };
        std::vector<PackedBlockRow> copies;
        for (uint64_t id : test.blockIds) {
            copies.push_back(test::BlockCopy(id, offsetOf(id), id % 8000, id == 8));
        }
        ASSERT_TRUE(test::WriteScanTables(db_, {}, copies)) << db_.LastError;
        for (int k = 0; k < ScanIndexDb::kBlockPartitions; ++k) {
            EXPECT_EQ(db_.ScalarInt("SELECT COUNT(*) FROM ID2_" + std::to_string(k + 1) + ";"),
                      static_cast<uint32_t>(test.partitionSizes[k]))
                << "partition " << k + 1 << " of " << test.blockIds.size() << " blocks";
        }
        for (uint64_t id : test.blockIds) {
            for (uint64_t asked : {id, id | 1}) {  // bit 0 is ignored
                auto block = db_.FindBlock64(asked);
                ASSERT_TRUE(block) << std::hex << asked;
                EXPECT_EQ(block->C4Id, id);
                EXPECT_EQ(block->Offset, offsetOf(id));
                EXPECT_EQ(block->Size, id % 8000);
                EXPECT_EQ(block->IsDeleted, id == 8 ? 1u : 0u);
            }
        }
        for (uint64_t missing : {uint64_t{0}, uint64_t{2}, uint64_t{0x44}, uint64_t{0x1000}}) {
            EXPECT_FALSE(db_.FindBlock64(missing)) << missing;
        }
    }
}

// Blocks 4, 8, ... up to the last id, one byte each, written as the scan writes them.
bool WriteBlocksUpTo(ScanIndexDb& db, uint64_t last) {
    std::vector<PackedBlockRow> copies;
    for (uint64_t id = 4; id <= last; id += 4) copies.push_back(test::BlockCopy(id, id, 1));
    return test::WriteScanTables(db, {}, copies);
}

TEST_F(ScanIndexDbTest, AKeyEqualToABoundIsLookedUpInThatBoundsTable) {
    ASSERT_TRUE(WriteBlocksUpTo(db_, 4 * 13));
    // m = 2: the bounds are the 2nd, 4th, ... 10th smallest ids, each the last row of its
    // table; a look-up that passed a bound by would search the next table and miss.
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(db_.BlockPartitionBounds[k]);
        EXPECT_EQ(*db_.BlockPartitionBounds[k], 8 * (k + 1));
        EXPECT_TRUE(db_.FindBlock64(8 * (k + 1)));
        EXPECT_TRUE(db_.FindBlock64(8 * (k + 1) + 1));
    }
}

// A block look-up whose step fails answers as for a missing block, and keeps why, so that the
// run can say its index could not be read rather than count a block lost.
TEST_F(ScanIndexDbTest, ABlockLookUpThatFailsIsKeptAsAFailure) {
    ASSERT_TRUE(WriteBlocksUpTo(db_, 4 * 13));
    ASSERT_TRUE(db_.FindBlock64(4));
    EXPECT_FALSE(db_.FindBlock64(2));
    EXPECT_EQ(db_.BlockLookupFailure, "") << "a block the index lacks is no failure";
    // The look-up of the first partition is prepared already; its table is gone.
    db_.Exec("DROP TABLE ID2_1;");
    EXPECT_FALSE(db_.FindBlock64(4));
    EXPECT_NE(db_.BlockLookupFailure.find("ID2_1"), std::string::npos) << db_.BlockLookupFailure;
    EXPECT_TRUE(db_.FindBlock64(4 * 13)) << "the other partitions answer";
    EXPECT_NE(db_.BlockLookupFailure, "");
    db_.Close();
    db_.OpenOrCreate(db_.Path);
    EXPECT_EQ(db_.BlockLookupFailure, "") << "it belongs to the open index";
}

TEST_F(ScanIndexDbTest, BoundsBelongToTheOpenDatabaseAndAreReloadedOnOpen) {
    ASSERT_TRUE(WriteBlocksUpTo(db_, 4 * 12));
    const auto bounds = db_.BlockPartitionBounds;
    db_.Close();
    ASSERT_EQ(db_.Handle, nullptr);

    // Another database, never partitioned, has no bounds of its own.
    ScanIndexDb other;
    other.Path = (dir_ / "other").string();
    ASSERT_TRUE(other.CreateSchema());
    for (const auto& bound : other.BlockPartitionBounds) EXPECT_FALSE(bound);
    other.Close();

    db_.OpenOrCreate(db_.Path);
    EXPECT_EQ(db_.BlockPartitionBounds, bounds);
    EXPECT_TRUE(db_.FindBlock64(44));
}

TEST_F(ScanIndexDbTest, CombinedJoinsNodesWithTheirBlocks) {
    db_.RowsPerCommit = 2;  // commits between the rows of every table
    const std::vector<PackedBlockRow> copies = {
        test::BlockCopy(0x10, 0x4400, 100), test::BlockCopy(0x14, 0x4500, 30, true),
        test::BlockCopy(0x20, 0x4600, 200), test::BlockCopy(0x30, 0x4700, 40),
        test::BlockCopy(0x20, 0x9000, 210)};
    // node, data block, subnode block, parent, same id
    const std::vector<NodeRow> nodes = {
        {0x21, 0x10, 0x30, 0x122, 1},  // both blocks found
        {0x22, 0x14, 0x99, 0x122, 0},  // subnode block missing
        {0x23, 0x88, 0, 0x122, 1},     // data block missing
        {0x24, 0x20, 0, 0x21, 1},      // block found twice: its later copy is the one kept
    };
    ASSERT_TRUE(test::WriteScanTables(db_, nodes, copies)) << db_.LastError;

    const std::vector<std::vector<std::string>> expected = {
        {"33", "16", "17408", "100", "48", "18176", "40", "290", "1", "0"},
        {"34", "20", "17664", "30", "153", "0", "0", "290", "0", "1"},
        {"36", "32", "36864", "210", "0", "0", "0", "33", "1", "0"},
    };
    EXPECT_EQ(Rows("SELECT * FROM COMBINED ORDER BY BcId, C4IdOffset;"), expected);
}

TEST_F(ScanIndexDbTest, NameMapCandidatesAreTheLiveRowsOfTheMapNode) {
    const std::vector<PackedBlockRow> copies = {test::BlockCopy(0x40, 0x5000, 120),
                                                test::BlockCopy(0x44, 0x6000, 64, true),
                                                test::BlockCopy(0x48, 0x7000, 24)};
    const std::vector<NodeRow> nodes = {
        {0x61, 0x40, 0x48, 0, 1},
        {0x61, 0x44, 0, 0, 0},  // in free space: no candidate
        {0x62, 0x40, 0, 0, 1},
    };
    ASSERT_TRUE(test::WriteScanTables(db_, nodes, copies)) << db_.LastError;
    db_.Close();
    db_.OpenOrCreate(db_.Path);  // candidates are loaded with the database
    for (int load = 0; load < 2; ++load) {
        ASSERT_EQ(db_.NameMapNodes64.size(), 1u);
        const NodeLocator& node = db_.NameMapNodes64[0];
        EXPECT_EQ(node.BcId, 0x61u);
        ASSERT_TRUE(node.DataBlock);
        EXPECT_EQ(node.DataBlock->Offset, 0x5000u);
        EXPECT_EQ(node.DataBlock->Size, 120u);
        ASSERT_TRUE(node.SubnodeBlock);
        EXPECT_EQ(node.SubnodeBlock->C4Id, 0x48u);
        EXPECT_EQ(node.SubnodeBlock->Offset, 0x7000u);
        EXPECT_TRUE(db_.LoadNameMapNodes());  // loading again replaces, never appends
    }
}

TEST_F(ScanIndexDbTest, FinishedScanTablesHoldTheKeptCopiesInIdOrder) {
    // Copies as the scan finds them: id, offset, in free space.
    using Copies = std::vector<std::tuple<uint64_t, uint64_t, bool>>;
    const std::vector<Copies> cases = {
        {{4, 0x4400, false}, {8, 0x4600, false}, {12, 0x4800, false}, {16, 0x4A00, false}},
        // In id order once the stale copies are gone, which leaves gaps in ID2's rowids.
        {{4, 0x4400, false},
         {8, 0x4600, false},
         {8, 0x4800, false},
         {12, 0x4A00, true},
         {12, 0x4C00, true},
         {16, 0x4E00, false}},
        {{16, 0x4400, false},
         {4, 0x4600, false},
         {12, 0x4800, true},
         {4, 0x4A00, false},
         {0x8000000000000008, 0x4C00, false},
         {8, 0x4E00, false}},
    };
    for (const Copies& copies : cases) {
        TearDown();
        SetUp();
        std::vector<PackedBlockRow> rows;
        for (const auto& [id, offset, free] : copies) {
            rows.push_back(*PackedBlockRow::Pack(id, offset, 100, free));
        }
        // What is kept, as the merge of the runs keeps it (its own test checks the choice).
        std::vector<PackedBlockRow> keptRows;
        BlockCopyRuns runs(2);
        runs.Add(rows);
        const DroppedCopies dropped = runs.Merge([&](const PackedBlockRow& row) {
            keptRows.push_back(row);
            return true;
        });
        BlockCopyRuns scanned(2);
        scanned.Add(rows);
        ASSERT_TRUE(db_.BeginScanTables() && db_.AppendBlockCopies(rows) &&
                    db_.FinishScanTables({}, std::move(scanned)))
            << db_.LastError;
        std::vector<std::vector<std::string>> sorted, partitions, left;
        for (std::size_t i = 0; i < keptRows.size(); ++i) {
            const PackedBlockRow& row = keptRows[i];
            const std::vector<std::string> fields = {std::to_string(row.Id),
                                                     std::to_string(row.Offset()), "100",
                                                     row.IsDeleted() ? "1" : "0"};
            sorted.push_back(fields);
            sorted.back().insert(sorted.back().begin(), std::to_string(i + 1));
            partitions.push_back(fields);
        }
        // ID2 keeps the copies not dropped, under their rowids.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto rowid = static_cast<int64_t>(i + 1);
            if (std::binary_search(dropped.Rowids.begin(), dropped.Rowids.end(), rowid)) continue;
            left.push_back({std::to_string(rowid), std::to_string(rows[i].Id),
                            std::to_string(rows[i].Offset()), "100",
                            rows[i].IsDeleted() ? "1" : "0"});
        }
        EXPECT_EQ(Rows("SELECT rowid, * FROM ID2_SORTED ORDER BY rowid;"), sorted);
        EXPECT_EQ(Rows("SELECT rowid, * FROM ID2 ORDER BY rowid;"), left);
        std::string all;
        for (const char* table : ScanIndexDb::kPartitionTables) {
            all += std::string(all.empty() ? "" : " UNION ALL ") + "SELECT * FROM (SELECT * FROM " +
                   table + " ORDER BY rowid)";
        }
        EXPECT_EQ(Rows(all + ";"), partitions);
    }
}

// A port in another language: a text is its id.
class IndexLanguagePort : public HeadlessUiPort {
  public:
    std::string Text(int id) override { return "[" + std::to_string(id) + "]"; }
};

// The descriptors of regular files this process has open.
std::set<int> OpenFiles() {
    std::set<int> files;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) files.insert(fd);
    }
    return files;
}

// The scan's block copies, kept in a scratch file, cannot be read back (the file was cut short
// under it): the index fails, and says why in the language of the port it was given.
TEST_F(ScanIndexDbTest, CopiesThatCannotBeReadBackAreSaidInThePortsLanguage) {
    IndexLanguagePort ui;
    db_.Ui = &ui;
    std::vector<PackedBlockRow> rows;
    for (uint64_t id = 4; id <= 64; id += 4)
        rows.push_back(*PackedBlockRow::Pack(id, id * 512, 100, false));
    const std::set<int> before = OpenFiles();
    BlockCopyRuns scanned(2);
    scanned.Add(rows);
    int cut = 0;
    for (const int fd : OpenFiles()) {
        if (before.count(fd) == 0 && ::ftruncate(fd, 0) == 0) ++cut;
    }
    ASSERT_EQ(cut, 1) << "the runs' scratch file";
    ASSERT_TRUE(db_.BeginScanTables() && db_.AppendBlockCopies(rows)) << db_.LastError;
    EXPECT_FALSE(db_.FinishScanTables({}, std::move(scanned)));
    EXPECT_EQ(db_.LastError, "[21552]");
}

TEST_F(ScanIndexDbTest, AFailingBatchIsRolledBackAndEveryLaterWriteFails) {
    db_.RowsPerCommit = 100;
    // A database that cannot grow: the disk is "full" after a few pages.
    const std::optional<uint32_t> pages = db_.ScalarInt("PRAGMA page_count;");
    ASSERT_TRUE(pages);
    db_.Exec("PRAGMA max_page_count = " + std::to_string(*pages + 4) + ";");
    ASSERT_EQ(db_.ScalarInt("PRAGMA max_page_count;"), *pages + 4);
    // Block copies one by one, as the scan's writer appends them.
    uint64_t written = 0;
    ASSERT_TRUE(db_.BeginScanTables());
    while (written < 100000 && db_.AppendBlockCopies(std::array{
                                   test::BlockCopy(written * 4 + 4, written * 512, 500)})) {
        ++written;
    }
    ASSERT_LT(written, 100000u) << "the database never filled up";
    EXPECT_EQ(db_.LastResult, SQLITE_FULL);
    EXPECT_FALSE(db_.LastError.empty());
    EXPECT_TRUE(db_.WriteFailed());
    // The failed batch is gone as a whole; committed batches stay.
    const std::optional<uint32_t> kept = db_.ScalarInt("SELECT COUNT(*) FROM ID2;");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept % 100, 0u);
    EXPECT_LE(*kept, written);
    EXPECT_EQ(sqlite3_get_autocommit(db_.Handle), 1) << "a transaction was left open";
    // The failure sticks until the database is opened again.
    EXPECT_FALSE(db_.AppendBlockCopies(std::array{test::BlockCopy(4, 0, 500)}));
    EXPECT_FALSE(db_.FlushRows());
    const std::vector<NodeRow> nodes = {{0x21, 4, 0, 0x122, 1}};
    EXPECT_FALSE(db_.FinishScanTables(nodes, BlockCopyRuns()));
}

}  // namespace
}  // namespace pelmora
