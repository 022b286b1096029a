// The blocks of an index held in memory answer every look-up as the index itself does, whether
// loaded from the index or kept from the scan that wrote it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "scan/LayoutDetection.h"
#include "scan/LoadedBlockIndex.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"
#include "support/ScanTables.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using Found = std::optional<std::tuple<uint64_t, uint64_t, uint32_t, uint32_t>>;
Found Fields(const std::optional<BlockRef>& block) {
    if (!block) return std::nullopt;
    return std::tuple{block->C4Id, block->Offset, block->Size, block->IsDeleted};
}

// Every id asked with bit 0 clear and set, and ids next to them that may be unknown.
void ExpectSameAnswers(BlockIndex& expected, BlockIndex& loaded, const std::vector<uint64_t>& ids) {
    for (uint64_t id : ids) {
        for (uint64_t asked : {id, id | 1, id + 2, id - 2, id ^ (uint64_t{1} << 63)}) {
            ASSERT_EQ(Fields(loaded.FindBlock(asked)), Fields(expected.FindBlock(asked)))
                << std::hex << asked;
        }
    }
}

struct TestBlock {
    uint64_t Id, Offset;
    uint32_t Size;
    bool Deleted;
};

class LoadedBlockIndexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::MakeScratchDir("pelmora-loaded");
        db_.Path = (dir_ / "index").string();
        ASSERT_TRUE(db_.CreateSchema()) << db_.LastError;
    }
    void TearDown() override {
        db_.Close();
        fs::remove_all(dir_);
    }
    // The blocks as copies the scan found, in this order.
    static std::vector<PackedBlockRow> Copies(const std::vector<TestBlock>& blocks) {
        std::vector<PackedBlockRow> copies;
        for (const TestBlock& block : blocks) {
            copies.push_back(test::BlockCopy(block.Id, block.Offset, block.Size, block.Deleted));
        }
        return copies;
    }

    fs::path dir_;
    ScanIndexDb db_;
};

TEST_F(LoadedBlockIndexTest, AnswersAsTheIndexForIdsSizesAndPlacesAtTheLimits) {
    constexpr uint64_t kLastOffset = (uint64_t{1} << 47) - 1;
    const std::vector<std::vector<TestBlock>> cases = {
        {},
        {{8, 100, 10, false}, {4, 200, 0, true}},
        // Ids with the top bit set come first in SQLite's order; the largest place and size.
        {{0x8000000000000004, 1, 1, false},
         {0xFFFFFFFFFFFFFFFC, kLastOffset, 0xFFFF, true},
         {0x7FFFFFFFFFFFFFF8, 3, 3, false},
         {0x10, 4, 4, false},
         {0x14, 5, 5, true},
         {0x18, 6, 6, false},
         {0x1C, 7, 7, false}},
        // Repeated ids, also across partitions: the scan keeps one copy of each.
        {{0x10, 1, 1, false},
         {0x10, 2, 2, true},
         {0x10, 3, 3, false},
         {0x20, 4, 4, false},
         {0x20, 5, 5, false},
         {0x30, 6, 6, false},
         {0x40, 7, 7, false}},
    };
    for (const auto& rows : cases) {
        TearDown();
        SetUp();
        ASSERT_TRUE(test::WriteScanTables(db_, {}, Copies(rows))) << db_.LastError;
        auto loaded = LoadedBlockIndex::Load(db_);
        ASSERT_TRUE(loaded);
        std::vector<uint64_t> ids{0, 2};
        for (const TestBlock& row : rows) ids.push_back(row.Id);
        EXPECT_EQ(loaded->BlockCount(), std::set<uint64_t>(ids.begin() + 2, ids.end()).size());
        ExpectSameAnswers(db_, *loaded, ids);
    }
}

// The rows as a plain sorted list answer: the first row of an id, by binary search.
class RowsInMemory final : public BlockIndex {
  public:
    explicit RowsInMemory(std::vector<PackedBlockRow> rows) : rows_(std::move(rows)) {}
    std::optional<BlockRef> FindBlock(uint64_t blockId) override {
        const auto key = static_cast<int64_t>(blockId & ~uint64_t{1});
        const auto found =
            std::lower_bound(rows_.begin(), rows_.end(), key,
                             [](const PackedBlockRow& row, int64_t id) { return row.Id < id; });
        if (found == rows_.end() || found->Id != key) return std::nullopt;
        return BlockRef{found->C4Id(), found->Offset(), found->Size(), found->IsDeleted()};
    }

  private:
    std::vector<PackedBlockRow> rows_;
};

// Many times the rows kept in memory, with runs of one id across the pages' edges and ids
// below zero in SQLite's order: every answer read back from the file is the row's.
// The rows appended in order, as the scan fills the index; null when one is refused.
std::unique_ptr<LoadedBlockIndex> AppendedIndex(const std::vector<PackedBlockRow>& rows) {
    auto index = std::make_unique<LoadedBlockIndex>();
    for (const PackedBlockRow& row : rows)
        if (!index->Append(row)) return nullptr;
    return index;
}

void ExpectManyRowsAnswerAsKept(bool fileExpected) {
    std::vector<PackedBlockRow> rows;
    std::vector<uint64_t> ids;
    int64_t id = std::numeric_limits<int64_t>::min() + 4;
    for (std::size_t i = 0; i < 300000; ++i) {
        const std::size_t inPage = i % LoadedBlockIndex::kRowsPerPage;
        // A run of three copies ends each page and starts the next, else ids step by 4 or 8.
        if (inPage != 0 && inPage != LoadedBlockIndex::kRowsPerPage - 1 && i % 5000 != 1)
            id += (i % 3 == 0) ? 8 : 4;
        if (i == 150000) id = 4;
        rows.push_back(*PackedBlockRow::Pack(uint64_t(id), i * 64, i % 8000, i % 7 == 0));
        ids.push_back(uint64_t(id));
    }
    RowsInMemory expected(rows);
    auto kept = AppendedIndex(rows);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->BlockCount(), rows.size());
    if (fileExpected) {
        EXPECT_GE(kept->FileBytes(), 4u << 20);
        EXPECT_LT(kept->MemoryBytes(), 3u << 20);
    } else {
        EXPECT_EQ(kept->FileBytes(), 0u);
    }
    // In order, then backwards and by strides, so that most pages are read again.
    ExpectSameAnswers(expected, *kept, ids);
    std::reverse(ids.begin(), ids.end());
    ExpectSameAnswers(expected, *kept, ids);
    std::vector<uint64_t> strided;
    for (std::size_t i = 0; i < ids.size(); i += 997)
        strided.push_back(ids[(i * 7919) % ids.size()]);
    ExpectSameAnswers(expected, *kept, strided);
    // Rows by their place, read a page at a time: forwards, backwards, by strides, past the end.
    LoadedBlockIndex::Cursor cursor(*kept);
    std::vector<std::size_t> places(rows.size() + 2);
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
    const auto expectRows = [&](const std::vector<std::size_t>& asked) {
        for (const std::size_t place : asked) {
            const auto row = cursor.RowAt(place);
            ASSERT_EQ(row.has_value(), place < rows.size()) << place;
            if (row) {
                ASSERT_EQ(*row, rows[place]) << place;
            }
        }
    };
    expectRows(places);
    std::reverse(places.begin(), places.end());
    expectRows(places);
    std::vector<std::size_t> stridedPlaces;
    for (std::size_t i = 0; i < places.size(); i += 13)
        stridedPlaces.push_back(places[(i * 7919) % places.size()]);
    expectRows(stridedPlaces);
    std::swap(rows[1000], rows[1001]);
    rows[1000].Id = rows[1001].Id + 4;
    EXPECT_FALSE(AppendedIndex(rows)) << "rows out of id order";
}

TEST(LoadedBlockIndexFile, ManyBlocksAnswerAsTheRowsTheyWereKeptFrom) {
    ExpectManyRowsAnswerAsKept(true);
}

// A cache folder that cannot be made (its parent is a file): the rows stay in memory.
TEST(LoadedBlockIndexFile, RowsStayInMemoryWhereNoFileCanBeMade) {
    const test::UnusableCacheFolder noCache;
    ExpectManyRowsAnswerAsKept(false);
}

TEST_F(LoadedBlockIndexTest, BlocksBeyondTheCompactFormAreNotLoaded) {
    // No block of the format has such a row, and the scan writes none; a partition given
    // one by hand is not loaded.
    for (const char* beyond : {"(16, 140737488355328, 1, 0)", "(16, 1, 65536, 0)"}) {
        TearDown();
        SetUp();
        ASSERT_TRUE(test::WriteScanTables(db_, {}, Copies({{0x8, 1, 1, false}})));
        ASSERT_TRUE(LoadedBlockIndex::Load(db_));
        ASSERT_TRUE(db_.ExecChecked(std::string("INSERT INTO ID2_6 VALUES ") + beyond + ";"));
        EXPECT_FALSE(LoadedBlockIndex::Load(db_));
    }
    db_.Close();
    EXPECT_FALSE(LoadedBlockIndex::Load(db_)) << "no open index";
}

// The scan's own rows, written as the scan writes them: the blocks it keeps in memory afterwards.
class ScannedBlocksTest : public LoadedBlockIndexTest {
  protected:
    void Finish(const std::vector<TestBlock>& blocks) {
        const std::vector<NodeRow> nodes{{0x21, 0x8, 0, 0x21, 0}};
        ASSERT_TRUE(test::WriteScanTables(db_, nodes, Copies(blocks))) << db_.LastError;
    }
    // The scan's blocks as a run after the scan finds them, reopening the index.
    std::shared_ptr<LoadedBlockIndex> Reopened() {
        db_.Close();
        db_.OpenOrCreate(db_.Path);
        return db_.ScannedBlocks();
    }
};

TEST_F(ScannedBlocksTest, AreKeptForTheirIndexUntilItsBlocksMayChange) {
    const std::vector<TestBlock> blocks{{0x10, 1, 1, false},
                                        {0x10, 2, 2, true},
                                        {0x8, 3, 3, false},
                                        {0x8000000000000004, 4, 4, false}};
    Finish(blocks);
    auto kept = Reopened();
    ASSERT_TRUE(kept);
    auto loaded = LoadedBlockIndex::Load(db_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(kept->BlockCount(), loaded->BlockCount());
    ExpectSameAnswers(*loaded, *kept, {0, 0x8, 0x10, 0x8000000000000004});
    db_.Close();
    EXPECT_FALSE(db_.ScannedBlocks()) << "no open index";

    const std::string other = (dir_ / "other").string();
    const std::vector<std::pair<const char*, std::function<void()>>> forgetting = {
        {"another index opened",
         [&] {
             db_.Close();
             db_.OpenOrCreate(other);
         }},
        {"the schema made afresh",
         [&] {
             db_.Close();
             fs::remove(ScanIndexDb::DiskPathOf(db_.Path));
             ASSERT_TRUE(db_.CreateSchema());
         }},
        {"block copies appended", [&] { ASSERT_TRUE(db_.AppendBlockCopies({})); }},
        {"the index discarded", [&] { db_.ForgetScannedBlocks(); }},
    };
    for (const auto& [name, forget] : forgetting) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        Finish(blocks);
        ASSERT_TRUE(db_.ScannedBlocks());
        forget();
        db_.Close();
        db_.OpenOrCreate((dir_ / "index").string());
        EXPECT_FALSE(db_.ScannedBlocks());
    }
}

TEST(LoadedBlockIndexFixtures, EveryBlockOfEveryFixtureIsFoundAsInTheIndex) {
    std::size_t blocks = 0;
    for (const fs::path& pst : test::AllPstFixtures()) {
        SCOPED_TRACE(pst.filename().string());
        const fs::path scratch = test::MakeScratchDir("pelmora-loaded");
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        PstSplitEngine engine;
        const auto trees = test::ReadPstBTrees(pst);
        ASSERT_TRUE(trees && test::FillIndexFromBTrees(pst, frame, engine));
        ScanIndexDb& index = ScanIndexOf(frame);
        auto loaded = LoadedBlockIndex::Load(index);
        ASSERT_TRUE(loaded);
        std::vector<uint64_t> ids;
        for (const BlockRef& block : trees->Blocks) ids.push_back(block.C4Id);
        ExpectSameAnswers(index, *loaded, ids);
        blocks += ids.size();
        index.Close();
        fs::remove_all(scratch);
    }
    EXPECT_GT(blocks, 1000u);
}

TEST(LoadedBlockIndexFixtures, TheScansBlocksAnswerAsTheOnesLoadedFromItsIndex) {
    std::size_t blocks = 0;
    for (const fs::path& pst : test::AllPstFixtures()) {
        SCOPED_TRACE(pst.filename().string());
        const fs::path scratch = test::MakeScratchDir("pelmora-loaded");
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        frame.Job.SourceBaseName = "x";
        ASSERT_NE(DetectPstFormat(frame, pst), 0);
        ASSERT_TRUE(ScanPstIndex(frame, pst));
        ScanIndexDb& index = ScanIndexOf(frame);
        index.OpenOrCreate(frame.Scan.IndexPath);
        const auto kept = index.ScannedBlocks();
        const auto loaded = LoadedBlockIndex::Load(index);
        ASSERT_TRUE(kept && loaded);
        EXPECT_EQ(kept->BlockCount(), loaded->BlockCount());
        // Every block the scan kept, and every block the file's own tree names.
        std::vector<uint64_t> ids;
        StatementPtr rows =
            PrepareStatement(index.Handle, "SELECT C4Id FROM ID2_SORTED;", index.LastResult);
        ASSERT_TRUE(rows);
        while (sqlite3_step(rows.get()) == SQLITE_ROW) ids.push_back(ColumnU64(rows.get(), 0));
        if (const auto trees = test::ReadPstBTrees(pst)) {
            for (const BlockRef& block : trees->Blocks) ids.push_back(block.C4Id);
        }
        ExpectSameAnswers(*loaded, *kept, ids);
        blocks += kept->BlockCount();
        index.Close();
        fs::remove_all(scratch);
    }
    EXPECT_GT(blocks, 1000u);
}

}  // namespace
}  // namespace pelmora
