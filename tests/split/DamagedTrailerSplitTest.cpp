// Splits of copies of the samples with a block's trailer damaged. A trailer whose signature
// alone has a flipped bit still carries the block's id and size, and its checksum still fits
// the data: the block is the one asked for, read and counted; the split writes the item's live
// version, not an older copy, and is not complete. What was written is read back by pffexport.
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
}  // namespace pelmora
