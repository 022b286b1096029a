// The blocks of an index held in memory answer every look-up as the index itself does.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "app/state/HeadlessUiPort.h"
#include "app/state/MainFrame.h"
#include "scan/LoadedBlockIndex.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using Found = std::optional<std::tuple<uint64_t, uint64_t, uint32_t, uint32_t>>;
Found Fields(const std::optional<BlockRef>& block) {
    if (!block) return std::nullopt;
    return std::tuple{block->C4Id, block->Offset, block->Size, block->IsDeleted};
}

// Every id asked with bit 0 clear and set, and ids next to them that may be unknown.
void ExpectSameAnswers(ScanIndexDb& index, LoadedBlockIndex& loaded,
                       const std::vector<uint64_t>& ids) {
    for (uint64_t id : ids) {
        for (uint64_t asked : {id, id | 1, id + 2, id - 2, id ^ (uint64_t{1} << 63)}) {
            ASSERT_EQ(Fields(loaded.FindBlock(asked)), Fields(index.FindBlock64(asked)))
                << std::hex << asked;
        }
    }
}

struct BlockRow {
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
    void Fill(const std::vector<BlockRow>& rows) {
        for (const BlockRow& row : rows)
            ASSERT_TRUE(db_.InsertBlockRow(row.Id, row.Offset, row.Size, row.Deleted));
        ASSERT_TRUE(db_.CreateBlockIdIndex() && db_.PartitionBlockTable()) << db_.LastError;
    }

    fs::path dir_;
    ScanIndexDb db_;
};

TEST_F(LoadedBlockIndexTest, AnswersAsTheIndexForIdsSizesAndPlacesAtTheLimits) {
    constexpr uint64_t kLastOffset = (uint64_t{1} << 47) - 1;
    const std::vector<std::vector<BlockRow>> cases = {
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
        // Repeated ids, also across partitions: the first row is the answer.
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
        Fill(rows);
        auto loaded = LoadedBlockIndex::Load(db_);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->BlockCount(), rows.size());
        std::vector<uint64_t> ids{0, 2};
        for (const BlockRow& row : rows) ids.push_back(row.Id);
        ExpectSameAnswers(db_, *loaded, ids);
    }
}

TEST_F(LoadedBlockIndexTest, BlocksBeyondTheCompactFormAreNotLoaded) {
    for (const BlockRow& beyond :
         {BlockRow{0x10, uint64_t{1} << 47, 1, false}, BlockRow{0x10, 1, 0x10000, false}}) {
        TearDown();
        SetUp();
        Fill({{0x8, 1, 1, false}, beyond});
        EXPECT_FALSE(LoadedBlockIndex::Load(db_));
    }
    db_.Close();
    EXPECT_FALSE(LoadedBlockIndex::Load(db_)) << "no open index";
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

}  // namespace
}  // namespace pelmora
