// The check at the end of every split: what the file's own live records vouch for (the node
// B-tree, the folders' hierarchy and contents tables) against what the split wrote. Damaged
// copies whose live node B-tree lost an entry (the leaf page's checksum made to match, so that
// nothing else notices) are split through the harness and read back by pffexport; undamaged
// samples split complete, whatever the criteria leave out.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "pststore/ReaderOutputs.h"
#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class WrittenReconciliation : public test::DamagedCopySplit {
  protected:
    // Splits a copy of sample whose live node B-tree lost the entry of node, on the leaf page
    // at leafPage; the split must exit as incomplete.
    test::HarnessSplit SplitWithEntryDropped(const std::string& sample, uint32_t node,
                                             int64_t leafPage) {
        const fs::path copy = Scratch / ("dropped-" + sample);
        EXPECT_EQ(test::CopyWithLiveEntryDropped(test::Fixture(sample), copy, node), leafPage);
        test::HarnessSplit split = RunSplit(copy, sample);
        EXPECT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Status, 1);
        return split;
    }
};

// The counts the reconciliation adds; an undamaged file gives none of them.
int64_t Differences(const nlohmann::json& summary) {
    return summary.value("folders_not_written", int64_t{0}) +
           summary.value("items_left_unwritten", int64_t{0}) +
           summary.value("items_not_as_listed", int64_t{0});
}

// The live node B-tree lost an item's entry while its folder's live contents table still lists
// it: what the split can write is a copy no live entry vouches for (the contact's older version,
// the mail's older place in Inbox rather than Deleted Items). It is written, and counted and
// named, and the split does not say it completed.
TEST_F(WrittenReconciliation, AnItemWhoseLiveEntryIsGoneIsCountedWhereverItIsWritten) {
    struct Case {
        std::string Sample;
        uint32_t Node;
        int64_t LeafPage;
        std::string Subject;  // as the log names it
    };
    const Case cases[] = {
        {"contacts97-2002.pst", 0x200024, 0x7600, ""},
        {"pst2john-97_outlook_pass12345.pst", 0x205604, 0x4800, "Lorem ipsum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const test::HarnessSplit split = SplitWithEntryDropped(c.Sample, c.Node, c.LeafPage);
        if (split.Summary.is_null()) continue;
        EXPECT_FALSE(split.Summary["completed"].get<bool>()) << split.Log();
        EXPECT_EQ(split.Summary["older_copies"].get<int>(), 1) << split.Log();
        const std::string log = split.Log();
        EXPECT_NE(log.find("Item written from an older copy, in folder Root/"), std::string::npos)
            << log;
        if (!c.Subject.empty()) {
            EXPECT_NE(log.find(c.Subject), std::string::npos) << log;
        }
        // Still written, once: as many items read back as from the undamaged file's split.
        const test::HarnessSplit whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Sample);
        EXPECT_EQ(ItemsRead(split, c.Sample).size(), ItemsRead(whole, "whole-" + c.Sample).size());
    }
}

// A folder whose node entry is gone while its parent's live hierarchy table still names it:
// the split cannot write it, and says so by name rather than completing.
TEST_F(WrittenReconciliation, AFolderThatALiveHierarchyTableNamesIsCountedWhenItIsNotWritten) {
    struct Case {
        std::string Sample;
        uint32_t Node;
        int64_t LeafPage;
        std::string Folder;
    };
    const Case cases[] = {
        {"gopst-support.pst", 0x80e2, 0x8400, "Contatti"},
        {"contacts.pst", 0x8062, 0xa200, "Deleted Items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const test::HarnessSplit split = SplitWithEntryDropped(c.Sample, c.Node, c.LeafPage);
        if (split.Summary.is_null()) continue;
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        const std::string log = split.Log();
        // Either the folder is written where its parent's table names it, or the log names it.
        bool written = false;
        for (const auto& [folder, items] : FoldersRead(split, c.Sample))
            written = written || folder.ends_with("/" + c.Folder);
        EXPECT_TRUE(written || log.find("Folder the file lists not written: " + c.Folder +
                                        ", in folder") != std::string::npos)
            << log;
        EXPECT_GE(split.Summary["folders_not_written"].get<int>(), written ? 0 : 1) << log;
    }
}

// A folder whose node entry names a parent that is no node, while its parent's live hierarchy
// table lists it: the folder is not where the file lists it, and the split names it there.
TEST_F(WrittenReconciliation, AFolderWhoseEntryNamesNoParentIsNamedWhereItsParentListsIt) {
    struct Case {
        std::string Sample;
        uint32_t Node;
        std::string Folder;
    };
    // javalibpst's top folder keeps a stale node entry of its hierarchy table beside the live
    // one, with the same data block and a subnode list the file no longer holds: the table is
    // read from the live entry's.
    const Case cases[] = {
        {"Hello-CJK.pst", 0x8062, "削除済みアイテム"},
        {"200-recipients.pst", 0x8062, "削除済みアイテム"},
        {"javalibpst-dist-list.pst", 0x8082, "Inbox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const fs::path copy = Scratch / ("nowhere-" + c.Sample);
        ASSERT_GT(test::CopyWithLiveParent(test::Fixture(c.Sample), copy, c.Node, 0xA57F22), 0);
        const test::HarnessSplit split = RunSplit(copy, "nowhere-" + c.Sample);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Status, 1);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["folders_not_written"].get<int>(), 1);
        const std::string log = split.Log();
        EXPECT_NE(log.find("Folder the file lists not written: " + c.Folder + ", in folder Root/"),
                  std::string::npos)
            << log;
    }
}

// What the criteria or the unticked folders leave out is no difference, nor are the items and
// folders a sound file holds and the split does not carry: every sample splits complete by size,
// and dates that leave items out, a mail-ID split and a folder left unticked complete too.
TEST_F(WrittenReconciliation, UndamagedSamplesSplitCompleteWhateverTheCriteriaLeaveOut) {
    std::map<std::string, int64_t> whole;
    for (const fs::path& sample : test::AllPstFixtures()) {
        SCOPED_TRACE(sample.filename().string());
        const test::HarnessSplit split = RunSplit(sample, sample.stem().string());
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Status, 0) << split.Log();
        EXPECT_EQ(Differences(split.Summary), 0) << split.Log();
        whole[sample.filename().string()] = split.Written();
    }
    struct Case {
        std::string Name;
        std::string Sample;
        std::string Mode;
    };
    const Case cases[] = {
        // Its mails lie in February and March 2015.
        {"dates", "gopst-support.pst", "--by date --between 2015-03-01 2015-12-31"},
        {"dates-none", "200-recipients.pst", "--by date --between 1990-01-01 1990-12-31"},
        {"mail-id", "pst2john-97_outlook_pass12345.pst", "--by mail-id --mail-ids \"a@b.c\""},
        {"folders", "gopst-support.pst",
         "--by folders --folders \"Root/Top of Personal Folders/Drafts\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const test::HarnessSplit split = RunSplit(test::Fixture(c.Sample), c.Name, c.Mode);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Summary["completed"], true) << split.Log();
        EXPECT_EQ(Differences(split.Summary), 0) << split.Log();
        // The criteria left items out.
        EXPECT_LT(split.Written(), whole[c.Sample]);
    }
}

}  // namespace
}  // namespace pelmora
