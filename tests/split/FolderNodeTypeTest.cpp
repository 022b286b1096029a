// A node whose id has the folder type is a folder, even when its properties lack the folder
// counts (files converted or written by other tools): it must not become an item.
#include <gtest/gtest.h>

#include <algorithm>

#include "scan/FolderExtraction.h"
#include "scan/ScannedFixture.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

constexpr const char* kSample = "javalibpst-dist-list.pst";
constexpr uint64_t kContactsFolder = 0x8142;

TEST(FolderNodeType, NormalAndSearchFolderIdsAreFolders) {
    EXPECT_TRUE(IsFolderNodeId(0x8022));
    EXPECT_TRUE(IsFolderNodeId(0x8043));
    EXPECT_FALSE(IsFolderNodeId(0x200024));
    EXPECT_FALSE(IsFolderNodeId(0x21));
}

TEST(FolderNodeType, AFolderWithoutCountsIsNoItem) {
    const auto plain = test::ScanFixture(test::Fixture(kSample));
    const auto item =
        std::ranges::find(plain.CommonRows, kContactsFolder, &test::ScannedItem::ParentId);
    ASSERT_NE(item, plain.CommonRows.end());
    // The contact's node gets a normal-folder id: a node that carries a display name and no
    // folder counts, as such folders do.
    const uint64_t folderId = (item->Id & ~uint64_t{0x1F}) | 0x02;
    test::ScanSetup setup;
    setup.Prepare = [&](ScanIndexDb& db) {
        ASSERT_TRUE(db.ExecChecked("UPDATE COMBINED SET BcId = " + std::to_string(folderId) +
                                   " WHERE BcId = " + std::to_string(item->Id) + ";"));
    };
    const auto scanned = test::ScanFixture(test::Fixture(kSample), setup);
    EXPECT_EQ(std::ranges::count(scanned.CommonRows, folderId, &test::ScannedItem::Id), 0);
    EXPECT_EQ(std::ranges::count(scanned.Folders, folderId, &FolderRow::Id), 1);
    EXPECT_EQ(scanned.CommonRows.size() + 1, plain.CommonRows.size());
}

}  // namespace
}  // namespace pelmora
