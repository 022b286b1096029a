// Folder fix-ups on hand-made FOLDER and COMMON rows: paths, depths and item counts, the
// return of root-level folders to their recorded parent, deleted-folder marks and the
// clean-up of empty placeholders.
#include <gtest/gtest.h>

#include "scan/FolderExtraction.h"
#include "scan/ScanIndexDb.h"
#include "split/CombinedNodeRelations.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Each test gets a new, empty index in its own scratch directory, and the engine is given the
// frame that owns that index. The helpers below write rows straight into that index.
class FolderPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The schema has to exist before any of the helpers below insert rows.
        scratch_ = test::MakeScratchDir("pelmora-folderpaths");
        ScanIndexOf(frame_).Path = (scratch_ / "index").string();
        ASSERT_TRUE(ScanIndexOf(frame_).CreateSchema());
        engine_.MainFrame = &frame_;
    }
    // The index is closed before its directory is removed, so the directory is not deleted while
    // the index is still open.
    void TearDown() override {
        ScanIndexOf(frame_).Close();
        fs::remove_all(scratch_);
    }

    // Every hand-made folder is of kind Mail and gets 0 as its last value. Only the id, the parent
    // and the name vary from test to test.
    void Folder(uint64_t id, uint64_t parent, const std::string& name) {
        ASSERT_TRUE(db().InsertFolderRow(id, parent, name, ItemKind::Mail, 0));
    }
    // Item ids step by 32 from 0x200004, so the low five bits stay 0x04. For example, i = 0 gives
    // 0x200004 and i = 1 gives 0x200024. A second call for another folder starts again at
    // 0x200004.
    void Items(uint64_t folder, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(db().InsertCommonRow(0x200004 + 32 * i, folder, ItemKind::Mail, BlockRef{},
                                             BlockRef{}));
        }
        // The rows are flushed once, after the loop, so that later reads and counts see them.
        ASSERT_TRUE(db().FlushRows());
    }
    // Rows are keyed by id, and emplace keeps only the first row of an id that occurs twice.
    // value() fails the test if the read failed.
    std::map<uint64_t, FolderRow> Rows() {
        std::map<uint64_t, FolderRow> rows;
        const auto read = db().ReadFolderRows(FolderRowOrder::ById);
        for (const auto& row : read.value()) rows.emplace(row.Id, row);
        return rows;
    }
    ScanIndexDb& db() { return ScanIndexOf(frame_); }

    fs::path scratch_;
    HeadlessUiPort ui_;
    CMainFrame frame_{ui_};
    PstSplitEngine engine_;
};

// Each count is the number of items held directly by the folder. "Bob's mail" expects 12, not 12 +
// 1, even though its subfolder "Sub" holds one more item.
TEST_F(FolderPathsTest, PathsDepthsAndCountsFollowTheParents) {
    // Lost&Found has id 5 and sits at level 1, directly under Root, like a top folder.
    ASSERT_TRUE(db().InsertLostAndFoundFolder());
    Folder(0x8022, 290, "Top");
    Folder(0x8082, 0x8022, "Bob's mail");
    Folder(0x80A2, 0x8082, "Sub");
    // This folder names Lost&Found (id 5) as its parent, so it gets a level-2 path under it.
    Folder(0x80C2, 5, "Lost&Found:80c2");
    Folder(0x80E2, 0x9999, "Orphan");  // its parent has no row
    Folder(0x8102, 0x8122, "CycleA");  // two folders that name each other
    Folder(0x8122, 0x8102, "CycleB");
    Items(0x8082, 12);
    Items(0x80A2, 1);
    // Paths are computed only after every folder and item row is in place, because the counts come
    // from the item rows.
    ASSERT_TRUE(db().ComputeFolderPaths());

    struct Expected {
        uint64_t Id;
        const char* Path;
        int Level;
        uint32_t Count;
    };
    const Expected expected[] = {
        {5, "Root/Lost&Found", 1, 0},
        {0x8022, "Root/Top", 1, 0},
        {0x8082, "Root/Top/Bob's mail", 2, 12},
        {0x80A2, "Root/Top/Bob's mail/Sub", 3, 1},
        {0x80C2, "Root/Lost&Found/Lost&Found:80c2", 2, 0},
        {0x80E2, "Root/Lost&Found/Lost&Found/Orphan", 3, 0},
        // A cycle ends the walk under Lost&Found.
        {0x8102, "Root/Lost&Found/CycleA/CycleB/CycleA", 4, 0},
    };
    auto rows = Rows();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Path);
        EXPECT_EQ(rows.at(e.Id).FolderPath, e.Path);
        EXPECT_EQ(rows.at(e.Id).Level, e.Level);
        EXPECT_EQ(rows.at(e.Id).MssgCount, e.Count);
    }
}

// The same folder id is given two parents. 0x8022 is smaller than 0x8042, so the path goes through
// "Top".
TEST_F(FolderPathsTest, TwoRowsOfOneFolderTakeThePathOfTheSmallerParent) {
    Folder(0x8022, 290, "Top");
    Folder(0x8042, 290, "Other");
    Folder(0x8082, 0x8042, "Twice");
    Folder(0x8082, 0x8022, "Twice");
    ASSERT_TRUE(db().ComputeFolderPaths());
    const auto rows = db().ReadFolderRows(FolderRowOrder::ById);
    // Both rows of 0x8082 are kept, and the loop checks that each of them carries the chosen path.
    ASSERT_EQ(rows.value().size(), 4u);
    for (const auto& row : *rows) {
        if (row.Id == 0x8082) {
            EXPECT_EQ(row.FolderPath, "Root/Top/Twice");
        }
    }
}

TEST_F(FolderPathsTest, PruningRemovesEmptyLeafPlaceholdersOnly) {
    ASSERT_TRUE(db().InsertLostAndFoundFolder());
    ASSERT_TRUE(db().InsertPlaceholderFolder(0x8062));  // empty, no child: removed
    ASSERT_TRUE(db().InsertPlaceholderFolder(0x8082));  // has items: stays
    ASSERT_TRUE(db().InsertPlaceholderFolder(0x80A2));  // has a child folder: stays
    Folder(0x80C2, 0x80A2, "Child");
    Items(0x8082, 2);
    ASSERT_TRUE(db().ComputeFolderPaths());
    ASSERT_TRUE(db().PruneEmptyLostAndFound());
    auto rows = Rows();
    EXPECT_TRUE(rows.contains(5));
    EXPECT_FALSE(rows.contains(0x8062));
    EXPECT_TRUE(rows.contains(0x8082));
    EXPECT_TRUE(rows.contains(0x80A2));
    // A placeholder that survives pruning is named "Lost&Found:" plus its id in lower-case hex,
    // and keeps the Mail kind.
    EXPECT_EQ(rows.at(0x8082).FolderName, "Lost&Found:8082");
    EXPECT_EQ(rows.at(0x8082).Type, ItemKind::Mail);
}

TEST_F(FolderPathsTest, RootLevelFoldersReturnToARecordedParentUnderTheRoot) {
    // 0x8082 was written under the root because its parent 0x8022 came later.
    Folder(0x8022, 290, "Top");
    Folder(0x8082, 290, "Inbox");
    Folder(0x80A2, 290, "Kept");  // recorded parent is a placeholder
    Folder(0x80C2, 290, "Direct");
    // The recorded parents come from the extraction, not from the folder rows. 0x8082 moves under
    // 0x8022, whose own recorded parent is the root 290. 0x80A2 stays, because its recorded chain
    // 0x8062 → 5 never reaches 290.
    engine_.Extraction.NodeParents = {{5, 5},           {0x8022, 290}, {0x8082, 0x8022},
                                      {0x80A2, 0x8062}, {0x8062, 5},   {0x80C2, 290}};
    ASSERT_TRUE(engine_.FixRootLevelFolders());
    ASSERT_TRUE(db().ComputeFolderPaths());
    auto rows = Rows();
    EXPECT_EQ(rows.at(0x8082).ParentId, 0x8022u);
    EXPECT_EQ(rows.at(0x8082).FolderPath, "Root/Top/Inbox");
    EXPECT_EQ(rows.at(0x8082).Level, 2);
    EXPECT_EQ(rows.at(0x80A2).ParentId, 290u);
    EXPECT_EQ(rows.at(0x80C2).ParentId, 290u);

    // A cycle of recorded parents answers 0.
    engine_.Extraction.NodeParents = {{0x8102, 0x8122}, {0x8122, 0x8102}};
    EXPECT_FALSE(engine_.IsUnderRootFolder(0x8102));
}

TEST_F(FolderPathsTest, FoldersBelowTheMarkedFoldersAreDeleted) {
    Folder(0x8062, 0x8022, "Deleted Items");
    Folder(0x8082, 0x8062, "Gone");
    Folder(0x80A2, 0x8082, "Gone too");
    Folder(0x80C2, 0x8022, "Kept");
    Folder(0x80E2, 0x8102, "Cycle");
    // Only folders below 0x8062, at any depth, are marked. 0x80E2's chain enters the 0x8102/0x8122
    // cycle, so it is left unmarked.
    engine_.Extraction.NodeParents = {{5, 5},           {0x8022, 290},    {0x8062, 0x8022},
                                      {0x8082, 0x8062}, {0x80A2, 0x8082}, {0x80C2, 0x8022},
                                      {0x8102, 0x8122}, {0x8122, 0x8102}};
    ASSERT_TRUE(engine_.MarkDeletedFolders());
    auto rows = Rows();
    EXPECT_FALSE(rows.at(0x8062).DeletedFolder);  // its own id is not tested
    EXPECT_TRUE(rows.at(0x8082).DeletedFolder);
    EXPECT_TRUE(rows.at(0x80A2).DeletedFolder);
    EXPECT_FALSE(rows.at(0x80C2).DeletedFolder);
    EXPECT_FALSE(rows.at(0x80E2).DeletedFolder);
}

TEST_F(FolderPathsTest, ChildOrNodeLookUp) {
    ASSERT_TRUE(
        db().ExecChecked("INSERT INTO COMBINED (BcId, ParentId) VALUES (290, 290), (32802, 290), "
                         "(2097188, 32802);"));
    // The first answer is a child of the node if it has one, then the parent if the parent has a
    // row of its own, and otherwise 0.
    EXPECT_EQ(db().HasChildOrNode(0x8022, 0x9999).value(), 2097188u);  // has a child
    EXPECT_EQ(db().HasChildOrNode(0x8042, 290).value(), 290u);         // parent is a node
    EXPECT_EQ(db().HasChildOrNode(0x8042, 0x9999).value(), 0u);
}

// The relations read once answer every question as the index does, with the index the
// extraction makes: children stored in any order, repeated rows, ids with the top bit set.
TEST_F(FolderPathsTest, RelationsReadOnceAnswerAsTheIndex) {
    // SQLite integers are signed, so -9223372036854775776 is the id 0x8000000000000020 (2^63 +
    // 32). 0x8022 has two parents, and the 0x200044 row is repeated.
    ASSERT_TRUE(db().ExecChecked(
        "INSERT INTO COMBINED (BcId, ParentId) VALUES (290, 290), (0x8082, 290), (0x8022, 290), "
        "(0x8022, 0x8042), (0x200064, 0x8022), (0x200044, 0x8022), (0x200044, 0x8022), "
        "(-9223372036854775776, 0x8022), (0x8042, -9223372036854775776);"));
    // The index is built before the relations are loaded, so the loaded relations are compared
    // with the indexed table.
    ASSERT_TRUE(db().CreateCombinedIndex());
    const auto relations = CombinedNodeRelations::Load(db().Handle);
    ASSERT_TRUE(relations);
    // The list includes 0 and ids that have no row, such as 0x9999 and 0x8062. Every one of the
    // 100 ordered pairs is compared with the database's own answer.
    const uint64_t ids[] = {
        0, 290, 0x8022, 0x8042, 0x8082, 0x200044, 0x200064, 0x8000000000000020, 0x9999, 0x8062};
    for (uint64_t node : ids) {
        for (uint64_t parent : ids) {
            EXPECT_EQ(relations->ChildOrNode(node, parent),
                      db().HasChildOrNode(node, parent).value())
                << std::hex << node << " " << parent;
        }
    }
}

}  // namespace
}  // namespace pelmora
