// Splits of copies of the samples with a block's trailer damaged. A trailer whose signature
// alone has a flipped bit still carries the block's id and size, and its checksum still fits
// the data: the block is the one asked for, read and counted; the split writes the item's live
// version, not an older copy, and is not complete. What was written is read back by pffexport.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using DamagedTrailer = test::DamagedCopySplit;

// The data block of the file's first message in its node B-tree.
uint64_t FirstMessageBlock(const fs::path& sample) {
    const auto trees = test::ReadPstBTrees(sample);
    if (!trees) return 0;
    for (const test::BTreeNode& node : trees->Nodes)
        if (NodeTypeOf(node.NodeId) == NormalMessageNode && !IsInternalBlock(node.DataBlockId))
            return node.DataBlockId;
    return 0;
}

TEST_F(DamagedTrailer, ABlockWhoseSignatureAloneIsDamagedIsReadAndCounted) {
    for (const std::string sample :
         {"pstsdk-sample1.pst", "pstsdk-sample2.pst", "pstsdk-test_unicode.pst"}) {
        SCOPED_TRACE(sample);
        const uint64_t block = FirstMessageBlock(test::Fixture(sample));
        ASSERT_NE(block, 0u);
        const fs::path copy = Scratch / ("flipped-" + sample);
        ASSERT_GT(test::CopyWithTrailerSignatureFlipped(test::Fixture(sample), copy, block), 0);
        const Split whole = RunSplit(test::Fixture(sample), "whole-" + sample);
        const Split damaged = RunSplit(copy, "flipped-" + sample);
        ASSERT_TRUE(whole.Summary["completed"].get<bool>());
        ASSERT_FALSE(damaged.Summary.is_null());
        EXPECT_EQ(damaged.Status, 1);
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Summary["checksum_failed_blocks"].get<int>(), 1);
        EXPECT_EQ(damaged.Summary["older_copies"].get<int>(), 0);
        EXPECT_EQ(damaged.Summary["missing"].get<int>(), 0);
        EXPECT_EQ(damaged.Summary["unreadable"].get<int>(), 0);
        EXPECT_EQ(damaged.Written(), whole.Written());
        const std::string log = damaged.Log();
        EXPECT_NE(log.find("Item read despite a failed checksum, in folder Root/"),
                  std::string::npos)
            << log;
        // The live version: what pffexport reads of each item is what it reads of the sample's.
        const auto expected = FoldersRead(whole, "read-whole-" + sample);
        const auto read = FoldersRead(damaged, "read-flipped-" + sample);
        ASSERT_EQ(read.size(), expected.size());
        for (const auto& [folder, items] : expected) {
            SCOPED_TRACE(folder);
            const auto found = read.find(folder);
            ASSERT_NE(found, read.end());
            ASSERT_EQ(found->second.size(), items.size());
            for (size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(found->second[i].Subject, items[i].Subject);
                EXPECT_EQ(found->second[i].Body, items[i].Body);
                EXPECT_EQ(found->second[i].RecipientNames, items[i].RecipientNames);
                EXPECT_EQ(found->second[i].Attachments.size(), items[i].Attachments.size());
            }
        }
    }
}

// Two records of one block that disagree: a trailer that gives another size than the block
// B-tree's entry (its checksum made again over that length), or a data tree or subnode list
// entry pointed at another sound block, which is then named by more trees than its reference
// count allows. Either reads whole; the split counts and names the items that name the block.
TEST_F(DamagedTrailer, ABlockTwoRecordsDisagreeOnCountsTheItemsNamingIt) {
    using Damage = std::function<int64_t(const fs::path&, const fs::path&)>;
    struct Case {
        std::string Sample;
        Damage Spoil;
        std::string Line;  // what the log says of the block
        int Items;         // the live items that name it
    };
    auto resized = [](uint64_t block, int delta) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            return test::CopyWithTrailerSizeMoved(from, to, block, delta);
        };
    };
    auto repointed = [](uint64_t tree, uint64_t from, uint64_t to) -> Damage {
        return [=](const fs::path& source, const fs::path& copy) {
            return test::CopyWithTreeEntryRepointed(source, copy, tree, from, to);
        };
    };
    const std::vector<Case> cases = {
        {"pst2john-2003_high-encryption_quickquick.pst", resized(0x1514, -1),
         "Block 0x1514 is stored as 1982 bytes where the block index gives 1983", 1},
        {"unicodeAttachmentFilename.pst", resized(0x180, -1),
         "Block 0x180 is stored as 1999 bytes where the block index gives 2000", 1},
        {"processpst-four_nesting_levels.pst", resized(0x1ef0, 1),
         "Block 0x1ef0 is stored as 1567 bytes where the block index gives 1566", 1},
        // A data tree's entry, and subnode lists' data blocks, named twice.
        {"pstsdk-sample1.pst", repointed(0x176, 0x1a4, 0x19c),
         "Block 0x19c is named 2 times where the block index allows 1", 1},
        {"Hello-CJK.pst", repointed(0x18e, 0x13c, 0xcc),
         "Block 0xcc is named 2 times where the block index allows 1", 2},
        {"pstsdk-sample1.pst", repointed(0x34e, 0x1dc, 0x1a0),
         "Block 0x1a0 is named 2 times where the block index allows 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const fs::path copy = Scratch / ("disputed-" + c.Sample);
        ASSERT_GT(c.Spoil(test::Fixture(c.Sample), copy), 0);
        const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Sample);
        ASSERT_TRUE(whole.Summary["completed"].get<bool>());
        EXPECT_EQ(whole.Summary.value("disputed_blocks", 0), 0);
        const Split damaged = RunSplit(copy, "disputed-" + c.Sample);
        ASSERT_FALSE(damaged.Summary.is_null());
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Summary.value("disputed_blocks", 0), c.Items);
        const std::string log = damaged.Log();
        EXPECT_NE(log.find(c.Line), std::string::npos) << log;
        EXPECT_NE(log.find("Item naming it, in folder Root"), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace pelmora
