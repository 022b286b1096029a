// Blocks read despite a failed checksum where the file's free space holds stale blocks too:
// a stale block may start where a live one was written later, and a deleted item recovered
// from free space is written from blocks that may be damaged like any other. What was written
// from such a block is counted and named; the outputs are read back by pffexport.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class ChecksumFailedReads : public test::DamagedCopySplit {};

// Each folder of a read-back with its item count.
std::map<std::string, std::size_t> ItemsByFolder(const pststore::test::ReaderFolders& folders) {
    std::map<std::string, std::size_t> counts;
    for (const auto& [folder, items] : folders) counts[folder] = items.size();
    return counts;
}

// Noise over the name in the block of the folder "Folder" (node 0x8082, at 0x8A00), whose
// offset a stale block of the undamaged file, failing its own checksum, starts at too. The
// folder keeps the name its parent's hierarchy table gives, and its block is counted.
TEST_F(ChecksumFailedReads, AFolderBlockWhereAStaleBlockStartsTooIsCounted) {
    const std::string sample = "pstsdk-test_unicode.pst";
    const fs::path copy = Scratch / "scrambled.pst";
    test::CopyWithRangeScrambled(test::Fixture(sample), copy, 0x8A23, 64, 1);
    const test::HarnessSplit whole = RunSplit(test::Fixture(sample), "whole");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>()) << whole.Log();
    const auto expected = ItemsByFolder(FoldersRead(whole, "whole-read"));
    ASSERT_TRUE(expected.contains("Top of Personal Folders/Folder"));

    const test::HarnessSplit damaged = RunSplit(copy, "damaged");
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
    EXPECT_EQ(damaged.Summary["checksum_failed_blocks"].get<int>(), 1) << damaged.Summary.dump();
    const std::string log = damaged.Log();
    EXPECT_NE(log.find("Folder read despite a failed checksum: Root/"), std::string::npos) << log;
    EXPECT_EQ(ItemsByFolder(FoldersRead(damaged, "damaged-read")), expected);
}

// Deleted items recovered from free space: one whose data block fails its checksum (a bit
// flipped in its values; or in its heap's fill levels, which no reader uses, so that nothing of
// it is lost), one whose subnode block, holding its tables, is zeroed. Each is still written and
// counted as recovered, and is named and counted among the recovered items written incomplete
// or from a block that failed its checksum. The file reuses its free space, so an undamaged
// file holds such items too (this one two of its seven): the count leaves the split complete.
TEST_F(ChecksumFailedReads, ARecoveredItemReadFromADamagedBlockIsCounted) {
    const std::string sample = "processpst-four_nesting_levels.pst";
    const test::HarnessSplit whole = RunSplit(test::Fixture(sample), "whole");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>()) << whole.Log();
    ASSERT_EQ(whole.Summary["recovered_deleted"].get<int>(), 7);
    ASSERT_EQ(whole.Summary["recovered_altered"].get<int>(), 2) << whole.Log();
    const auto expected = ItemsByFolder(FoldersRead(whole, "whole-read"));

    struct Case {
        std::string Name;
        uint64_t Offset;
        bool Zeroed;  // else one bit flipped
    };
    // Node 0x200244's data block (at 83200, its heap's fill levels at 8), node 0x200344's
    // subnode block (80 bytes at 27968); both nodes are deleted ones whose data lies in free
    // space.
    const Case cases[] = {
        {"data", 83200 + 64, false}, {"fill-levels", 83200 + 8, false}, {"subnodes", 27968, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path copy = Scratch / (c.Name + ".pst");
        if (c.Zeroed)
            test::CopyWithRangeZeroed(test::Fixture(sample), copy, c.Offset, 80);
        else
            ASSERT_TRUE(test::CopyWithBitFlipped(test::Fixture(sample), copy, c.Offset, 3));
        const test::HarnessSplit damaged = RunSplit(copy, c.Name);
        EXPECT_TRUE(damaged.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Summary["recovered_deleted"].get<int>(), 7);
        EXPECT_EQ(damaged.Summary["recovered_altered"].get<int>(), 3) << damaged.Log();
        const std::string log = damaged.Log();
        std::size_t named = 0;
        for (std::size_t at = 0; (at = log.find("Recovered deleted item incomplete or read despite "
                                                "a failed checksum, in folder Root/",
                                                at)) != std::string::npos;
             ++at)
            ++named;
        EXPECT_EQ(named, 3u) << log;
        EXPECT_NE(log.find("Recovered Items Incomplete or Read Despite a Failed Checksum:\t3"),
                  std::string::npos)
            << log;
        EXPECT_EQ(ItemsByFolder(FoldersRead(damaged, "read-" + c.Name)), expected);
    }
}

}  // namespace
}  // namespace pelmora
