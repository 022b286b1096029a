// Splits of copies of the samples damaged below the item: a subnode list, an attachment object
// or a message's own data block that the file no longer gives. An item is written with what
// can be read, counted as written incompletely and named with its folder and the part it
// lacks; a message whose own data does not decode is counted as unreadable. Neither run reads
// as complete. What was written is read back by pffexport.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "pststore/ReaderOutputs.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using Split = test::HarnessSplit;

// A copy of a sample with its bytes changed by `damage`.
void CopyDamaged(const std::string& sample, const fs::path& copy,
                 const std::function<void(std::vector<char>&)>& damage) {
    std::ifstream in(test::Fixture(sample), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    damage(bytes);
    std::ofstream(copy, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

class DamagedParts : public ::testing::Test {
  protected:
    void SetUp() override { Scratch = test::MakeScratchDir("pelmora-parts"); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(Scratch);
    }

    Split RunSplit(const fs::path& source, const std::string& name) {
        const fs::path dest = Scratch / ("out-" + name);
        fs::create_directories(dest);
        return test::RunHarnessSplit(test::ShellQuote(source.string()) + " --dest " +
                                     test::ShellQuote(dest.string()) +
                                     " --by size --size-bytes 1000000000");
    }

    // The items pffexport reads from the split's one output.
    std::vector<pststore::test::ReaderItem> ItemsRead(const Split& split, const std::string& name) {
        std::vector<pststore::test::ReaderItem> items;
        const std::vector<fs::path> outputs = split.OutputPaths();
        EXPECT_EQ(outputs.size(), 1u);
        if (outputs.size() != 1) return items;
        fs::create_directories(Scratch / name);
        const auto run = pststore::test::ReadWithPffExport(outputs[0], Scratch / name);
        EXPECT_EQ(run.Status, 0) << outputs[0];
        for (const auto& [folder, folderItems] : run.Folders)
            items.insert(items.end(), folderItems.begin(), folderItems.end());
        return items;
    }

    fs::path Scratch;
};

// The damage the users met, each in a copy of one mail's sample: the subnode list lost
// (a zeroed page of the block B-tree; a flipped bit in the node's entry), and an attachment
// object lost (two pages swapped). The mail is written with its subject, counted and named.
TEST_F(DamagedParts, AnItemWhosePartCannotBeReadIsWrittenCountedAndNamed) {
    struct Case {
        std::string Sample;
        std::function<void(std::vector<char>&)> Damage;
        std::string Subject;
        std::string Part;
    };
    const Case cases[] = {
        {"pstsdk-sample2.pst",
         [](std::vector<char>& b) { std::fill(b.begin() + 16384, b.begin() + 16384 + 4096, 0); },
         "Here is a sample message", "its list of subnodes could not be read"},
        {"attachAndInline.pst", [](std::vector<char>& b) { b[75829] ^= 1 << 1; },
         "Attach and inline", "its list of subnodes could not be read"},
        {"Hello-CJK.pst",
         [](std::vector<char>& b) {
             std::swap_ranges(b.begin() + 53760, b.begin() + 53760 + 512, b.begin() + 23040);
         },
         "Hello +CJK", "attachment \"C 你好.png\" could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const fs::path copy = Scratch / ("damaged-" + c.Sample);
        CopyDamaged(c.Sample, copy, c.Damage);
        const Split split = RunSplit(copy, c.Sample);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Status, 1);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
        EXPECT_EQ(split.Summary["not_written"].get<int>(), 0);
        EXPECT_EQ(split.Written(), 1);
        const std::string log = split.Log();
        EXPECT_NE(log.find("Item written incompletely, in folder Root/"), std::string::npos) << log;
        EXPECT_NE(log.find(c.Subject), std::string::npos) << log;
        EXPECT_NE(log.find(c.Part), std::string::npos) << log;
        EXPECT_NE(log.find("Items Written Incompletely:\t1"), std::string::npos) << log;
        EXPECT_EQ(split.Summary["messages"].dump().find("Splitting completed."), std::string::npos);
        // The damage may also fail a block's checksum; the end names each reason apart.
        const std::string messages = split.Summary["messages"].dump();
        EXPECT_NE(messages.find("The split did not complete: "), std::string::npos) << messages;
        EXPECT_NE(messages.find("Items Written Incompletely: 1."), std::string::npos) << messages;
        const auto items = ItemsRead(split, "read-" + c.Sample);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Subject, c.Subject);
    }
}

// Damage that left the live mail to an older copy or took the name-to-id map: the live node's
// data block zeroed (the tail of the file), so the split writes the copy of the mail left in
// free space, which lacks its attachment's bytes; the live subnode list zeroed, the same; the
// pages of the name-to-id map zeroed, so the mail and its embedded message lose the names of
// their named values. Each mail is written, counted and named with what it lacks.
TEST_F(DamagedParts, AMailWrittenFromAnOlderCopyOrWithoutItsNamesIsCounted) {
    struct Case {
        std::string Sample;
        uint64_t Offset;
        uint64_t Size;  // 0: to the end of the file
        std::string Subject;
        std::string Part;
    };
    const Case cases[] = {
        {"pstsdk-sample1.pst", 135680, 0, "Here is a sample message",
         "the data of attachment \"leah_thumper.jpg\" could not be read"},
        {"pstsdk-submessage.pst", 81920, 4096,
         "This is a message which has an embedded message attached",
         "its list of subnodes could not be read"},
        {"pstsdk-submessage.pst", 73728, 4096,
         "This is a message which has an embedded message attached",
         "the message embedded in attachment \"This is an embedded message\": the names of 16 of "
         "its values could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample + " at " + std::to_string(c.Offset));
        const fs::path source = test::Fixture(c.Sample);
        const fs::path copy = Scratch / ("damaged-" + std::to_string(c.Offset) + "-" + c.Sample);
        const uint64_t size = c.Size != 0 ? c.Size : fs::file_size(source) - c.Offset;
        test::CopyWithRangeZeroed(source, copy, c.Offset, size);
        const Split split = RunSplit(copy, std::to_string(c.Offset) + c.Sample);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Status, 1);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
        EXPECT_EQ(split.Written(), 1);
        const std::string log = split.Log();
        EXPECT_NE(log.find("Item written incompletely, in folder Root/"), std::string::npos) << log;
        EXPECT_NE(log.find(c.Subject), std::string::npos) << log;
        EXPECT_NE(log.find(c.Part), std::string::npos) << log;
        const auto items = ItemsRead(split, "read-" + std::to_string(c.Offset) + c.Sample);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Subject, c.Subject);
    }
}

// The first bytes of a mail's own data block zeroed: its properties do not decode, so the mail
// is counted as unreadable and named with its folder; the other mails are written.
TEST_F(DamagedParts, AMessageWhoseDataBlockDoesNotDecodeIsCountedAsUnreadable) {
    const std::string sample = "pst2john-2003_no-encryption_quickquick.pst";
    const auto trees = test::ReadPstBTrees(test::Fixture(sample));
    ASSERT_TRUE(trees);
    int64_t offset = -1;
    for (const test::BTreeNode& node : trees->Nodes) {
        if (NodeTypeOf(node.NodeId) != NormalMessageNode || offset >= 0) continue;
        for (const BlockRef& block : trees->Blocks)
            if (block.C4Id == node.DataBlockId && !IsInternalBlock(block.C4Id))
                offset = int64_t(block.Offset);
    }
    ASSERT_GE(offset, 0);
    const fs::path copy = Scratch / "undecodable.pst";
    CopyDamaged(sample, copy,
                [offset](std::vector<char>& b) { std::fill_n(b.begin() + offset, 8, 0); });
    const Split whole = RunSplit(test::Fixture(sample), "whole");
    const Split damaged = RunSplit(copy, "undecodable");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>());
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
    EXPECT_EQ(damaged.Summary["unreadable"].get<int>(), 1);
    EXPECT_EQ(damaged.Written(), whole.Written() - 1);
    const std::string log = damaged.Log();
    EXPECT_NE(log.find("Item could not be read, in folder Root/"), std::string::npos) << log;
    EXPECT_NE(log.find("Unreadable Items:\t\t1"), std::string::npos) << log;
    EXPECT_EQ(damaged.Summary["messages"].dump().find("Splitting completed."), std::string::npos);
    EXPECT_EQ(ItemsRead(damaged, "read-undecodable").size(), size_t(damaged.Written()));
}

}  // namespace
}  // namespace pelmora
