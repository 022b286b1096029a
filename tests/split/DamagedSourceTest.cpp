// Splits of damaged copies of the samples, made here: a byte changed in a data block, a leaf
// page of the node B-tree zeroed, the second half of the file zeroed. Every item the source's
// own tables name is written, or counted and named in the log; a split that left one out
// never says it completed. What was written is read back by pffexport.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

const std::string kAnsiSample = "pst2john-97_outlook_pass12345.pst";
const std::string kUnicodeSample = "pst2john-2003_no-encryption_quickquick.pst";

using DamagedSource = test::DamagedCopySplit;

// One letter of a mail's subject changed: the block that holds it fails its checksum. It is
// the block's only copy, so it is read as it is; no mail is lost, but what was written from it
// may have been altered: the log counts the block and names the mail, and the split does not
// read as complete.
TEST_F(DamagedSource, AnOnlyCopyThatFailsItsChecksumIsReadAsItIsAndNoted) {
    const fs::path copy = Scratch / "patched.pst";
    ASSERT_GT(test::CopyWithTextPatched(test::Fixture(kUnicodeSample), copy, "FW: Welcome"), 0);
    const Split whole = RunSplit(test::Fixture(kUnicodeSample), "whole");
    const Split patched = RunSplit(copy, "patched");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>());
    EXPECT_EQ(patched.Status, 1) << patched.Summary.dump();
    EXPECT_FALSE(patched.Summary["completed"].get<bool>());
    EXPECT_EQ(patched.Written(), whole.Written());
    EXPECT_EQ(patched.Summary["checksum_failed_blocks"].get<int>(), 1);
    EXPECT_NE(patched.Log().find("Blocks read despite a failed checksum:\t1"), std::string::npos)
        << patched.Log();
    EXPECT_NE(patched.Log().find("Item read despite a failed checksum, in folder Root/"),
              std::string::npos)
        << patched.Log();
    EXPECT_EQ(ItemsRead(patched, "patched-read").size(), ItemsRead(whole, "whole-read").size());
}

// A block whose only copy fails its checksum is counted wherever it lies below what the split
// writes or decides, not only when it is a mail's own block: a mail's recipient table (here
// one address comes out altered), an attachment's data, a folder's contents table, a folder's
// own block. Each is named with what it belongs to, every item is still written, and the
// split says it did not complete, giving the count.
TEST_F(DamagedSource, EveryBlockReadDespiteAFailedChecksumIsCountedAndNamed) {
    struct Case {
        std::string Sample;
        uint64_t Offset;
        unsigned Bit;
        std::string Named;
    };
    const std::string top = "Root/Outlook データ ファイルのトップ";
    const Case cases[] = {
        {"200-recipients.pst", 156873, 7,
         "Item read despite a failed checksum, in folder " + top + ": 200 recipients"},
        {"attachAndInline.pst", 51968, 3,
         "Item read despite a failed checksum, in folder " + top + ": Attach and inline"},
        {"200-recipients.pst", 45244, 0, "Folder read despite a failed checksum: " + top},
        {"200-recipients.pst", 23692, 0,
         "Folder read despite a failed checksum: " + top + "/削除済みアイテム"},
    };
    for (const Case& c : cases) {
        const std::string name = c.Sample + "-" + std::to_string(c.Offset);
        SCOPED_TRACE(name);
        const fs::path copy = Scratch / name;
        ASSERT_TRUE(test::CopyWithBitFlipped(test::Fixture(c.Sample), copy, c.Offset, c.Bit));
        const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + name);
        const Split damaged = RunSplit(copy, name);
        EXPECT_EQ(damaged.Status, 1) << damaged.Summary.dump();
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Summary["checksum_failed_blocks"].get<int>(), 1);
        EXPECT_EQ(damaged.Written(), whole.Written());
        const std::string log = damaged.Log();
        EXPECT_NE(log.find(c.Named), std::string::npos) << log;
        EXPECT_NE(log.find("Blocks read despite a failed checksum:\t1"), std::string::npos) << log;
        // The end of the split says it, not only the log.
        const std::string said = damaged.Summary["messages"].dump();
        EXPECT_NE(said.find("Blocks read despite a failed checksum: 1"), std::string::npos) << said;
    }
}

// Undamaged files keep older copies of blocks in their free space, some of whose checksums no
// longer hold as the space was partly reused: a live block may start where a longer stale
// copy did. Nothing of the file's own items reads them: they are not counted. A deleted item
// recovered from free space may read them (processpst's "Middle message"): it is named on a
// line of its own, and what the file itself holds is whole all the same.
TEST_F(DamagedSource, StaleCopiesThatNothingReadsAreNotCounted) {
    for (const std::string sample :
         {"contacts97-2002.pst", "pstreader-2003_compressable-encryption_quickbrownfox.pst",
          "200-recipients.pst", "processpst-four_nesting_levels.pst"}) {
        SCOPED_TRACE(sample);
        const Split whole = RunSplit(test::Fixture(sample), sample);
        EXPECT_EQ(whole.Status, 0) << whole.Summary.dump();
        EXPECT_TRUE(whole.Summary["completed"].get<bool>());
        EXPECT_EQ(whole.Summary["checksum_failed_blocks"].get<int>(), 0);
        for (const char* counted :
             {"Blocks read despite a failed checksum", "Item read despite a failed checksum",
              "Folder read despite a failed checksum"})
            EXPECT_EQ(whole.Log().find(counted), std::string::npos) << whole.Log();
    }
}

// A leaf page of the node B-tree zeroed: the items it listed are gone from the index, but
// their folders' contents tables still name them. They are counted as missing and named
// with their folder and subject, the total still counts them, and the split is incomplete.
TEST_F(DamagedSource, AZeroedNodeTreeLeafCountsTheItemsItListedAsMissing) {
    for (const std::string& sample : {kAnsiSample, kUnicodeSample}) {
        SCOPED_TRACE(sample);
        const fs::path copy = Scratch / ("leaf-" + sample);
        const test::ZeroedLeaf leaf = test::CopyWithNodeLeafZeroed(test::Fixture(sample), copy);
        ASSERT_GT(leaf.Messages, 0);
        const Split whole = RunSplit(test::Fixture(sample), "whole-" + sample);
        const Split damaged = RunSplit(copy, "leaf-" + sample);
        ASSERT_TRUE(whole.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Status, 1);
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        const int64_t missing = damaged.Summary["missing"].get<int64_t>();
        EXPECT_GT(missing, 0);
        EXPECT_LE(missing, leaf.Messages);
        // Every mail of the source is written or counted.
        EXPECT_GE(damaged.Written() + missing, whole.Written());
        EXPECT_LT(damaged.Written(), whole.Written());
        const std::string log = damaged.Log();
        EXPECT_NE(log.find("Missing Items:\t\t" + std::to_string(missing)), std::string::npos)
            << log;
        EXPECT_NE(log.find("Item missing from the file, in folder Root/"), std::string::npos)
            << log;
        EXPECT_EQ(int64_t(ItemsRead(damaged, "read-" + sample).size()), damaged.Written());
    }
}

// The second half of the file zeroed at its full length, as a crash or a pre-allocating copy
// leaves it: the length check passes, but the header's B-trees lead into zeros. The split is
// reported as a cut-off file is.
TEST_F(DamagedSource, AZeroedTailIsReportedAsACutOffFileIs) {
    for (const std::string& sample : {kAnsiSample, kUnicodeSample}) {
        SCOPED_TRACE(sample);
        const fs::path copy = Scratch / ("tail-" + sample);
        test::CopyWithTailZeroed(test::Fixture(sample), copy);
        const Split damaged = RunSplit(copy, "tail-" + sample);
        EXPECT_EQ(damaged.Status, 1);
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        EXPECT_NE(damaged.Log().find("the file's index leads into a part of the file that holds "
                                     "no data; items may be missing"),
                  std::string::npos)
            << damaged.Log();
    }
}

// Damage that leaves an item's node and its data block where the scan finds them, but spoils
// what it reads through them: a page moved into the middle of the item's property context,
// a flipped bit in its own data block, a zeroed page that held its live data (an older copy of
// its node, pointing at stale blocks, is all that is left). Each item once went missing without
// a word; it is counted as unreadable, named with its folder, and the split is incomplete. So is
// a mail whose values are all gone while its folder's table still lists it by subject, class or
// times. The
// moved page and the flipped bit spoil only some of the mail's records: the mail is written
// with the rest, counted as written incompletely.
TEST_F(DamagedSource, AnItemSpoiledByDamageAroundItIsCountedAndNamed) {
    const std::string tika = "tika-testPST_variousBodyTypes.pst";
    const std::string brownFox = "pstreader-2003_compressable-encryption_quickbrownfox.pst";
    struct Case {
        std::string Name;
        std::string Sample;
        std::function<void(const fs::path&, const fs::path&)> Damage;
        std::string Folder;
        int64_t Lost = 1;
        std::string Logged = "Item could not be read, in folder ";
    };
    const std::vector<Case> cases = {
        // The records the moved page holds are no records of the mail: they are left out and
        // named, and the mail is written with the rest. The page moved the other way holds a
        // whole block of another item: written for another place, it is read as no block, and
        // that item is lost.
        {"pages-swapped", tika,
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithPagesSwapped(from, to, 22528, 81408, 512);
         },
         "Root/Top of Outlook data file/Inbox/tmp", 1, "Item written incompletely, in folder "},
        {"bit-flipped", brownFox,
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithBitFlipped(from, to, 3317314, 3);
         },
         "Root/Top of Personal Folders/Deleted Items", 0, "Item written incompletely, in folder "},
        {"page-zeroed", brownFox,
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithRangeZeroed(from, to, 94208, 4096);
         },
         "Root/Top of Personal Folders/Deleted Items/"},
        // The mail's property context reads whole and holds no value: a mail with nothing in
        // it, which the split leaves out, but its folder's contents table gives it a subject.
        {"values-emptied", "gopst-support.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithPropertyTreeEmptied(from, to, 0x2001e4), 0);
         },
         "Root/Top of Personal Folders/Sent Messages/: Release 9.1.4"},
        // A mail of no subject so emptied: its row still gives the class and times its data
        // lost.
        {"untitled-values-emptied", "gopst-support.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithPropertyTreeEmptied(from, to, 0x200044), 0);
         },
         "Root/Top of Personal Folders/Drafts/"},
    };
    std::map<std::string, int64_t> wholeWritten;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!wholeWritten.contains(c.Sample)) {
            const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Name);
            ASSERT_TRUE(whole.Summary["completed"].get<bool>());
            wholeWritten[c.Sample] = whole.Written();
        }
        const fs::path copy = Scratch / (c.Name + ".pst");
        c.Damage(test::Fixture(c.Sample), copy);
        const Split damaged = RunSplit(copy, c.Name);
        EXPECT_EQ(damaged.Status, 1);
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        const int64_t lost = damaged.Summary["unreadable"].get<int64_t>() +
                             damaged.Summary["missing"].get<int64_t>();
        EXPECT_EQ(lost, c.Lost);
        EXPECT_EQ(damaged.Written() + lost, wholeWritten[c.Sample]);
        EXPECT_NE(damaged.Log().find(c.Logged + c.Folder), std::string::npos) << damaged.Log();
    }
}

// A run that found something it could not carry whole and wrote no item publishes no output:
// the only mail of a sample made unreadable (the first bytes of both stored copies of its data
// block zeroed: the live one and an older one, each read when the other fails), and a source
// holding no item whose folder block fails its checksum. An output without an item is no part
// of the source worth a final name: by date or by size, the destination is left empty, no
// output is listed and the log says that none was kept. Undamaged, each splits complete, and the
// file that holds no item keeps its one empty output.
TEST_F(DamagedSource, AnIncompleteRunThatWroteNoItemPublishesNoOutput) {
    struct Case {
        std::string Name;
        std::string Sample;
        std::function<void(const fs::path&, const fs::path&)> Damage;
        std::string Counted;
        int64_t Written;
    };
    const std::vector<Case> cases = {
        {"only-mail-unreadable", "pstsdk-sample1.pst",
         [](const fs::path& from, const fs::path& to) {
             // The two copies of the data block of the mail's node (0x200024).
             test::CopyWithRangeZeroed(from, to, 46784, 8);
             test::CopyWithRangeZeroed(to, to, 167296, 8);
         },
         "unreadable", 1},
        {"folder-checksum", "pstreader-Outlook98Backup.pst",
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithBitFlipped(from, to, 22756, 6);
         },
         "checksum_failed_blocks", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Name);
        ASSERT_TRUE(whole.Summary["completed"].get<bool>());
        EXPECT_EQ(whole.Written(), c.Written);
        EXPECT_EQ(whole.Outputs.size(), 1u);
        const fs::path copy = Scratch / (c.Name + ".pst");
        c.Damage(test::Fixture(c.Sample), copy);
        for (const std::string mode :
             {"--by date --between 1990-01-01 2100-01-01", "--by size --size-bytes 1000000000"}) {
            SCOPED_TRACE(mode);
            const std::string name = c.Name + "-" + std::to_string(mode.size());
            const Split split = RunSplit(copy, name, mode);
            EXPECT_EQ(split.Status, 1);
            EXPECT_FALSE(split.Summary["completed"].get<bool>());
            EXPECT_EQ(split.Summary[c.Counted].get<int>(), 1) << split.Summary.dump();
            EXPECT_TRUE(split.Outputs.empty()) << split.Outputs.front().dump();
            EXPECT_TRUE(fs::is_empty(Scratch / ("out-" + name)));
            // The log names no output file, not even an empty name, and says none was kept.
            const std::string log = split.Log();
            EXPECT_EQ(log.find("Splitted File"), std::string::npos) << log;
            EXPECT_NE(log.find(" \r\n\r\n No output file was kept."), std::string::npos) << log;
        }
    }
}

// A file cut off where its folders' contents tables still name the items it lost: the log says
// how many are missing where it says the file was cut, not only that items may be, and an item
// the file holds but no version of which decodes is named with the subject its folder's row
// gives. Where the cut took a folder's contents table and the node B-tree's page that listed
// its items too (gopst-support.pst cut in half: 10 of the 11 mails of "Sent Messages"; the
// ANSI sample's Inbox and Deleted Items), the folder's own count of its items still tells how
// many are gone: with the mails pffexport reads from the output, they make up every item of
// the whole file. Where the cut left only a leaf page of the node B-tree that names the lost
// items, that page counts them, each named with its folder's id.
TEST_F(DamagedSource, ACutOffFileCountsWhatItsFoldersNameAndNamesWhatItCannotRead) {
    struct Case {
        std::string Sample;
        uint64_t Size;
        std::string Said;
        int64_t Whole = 0;  // the items of the whole file, where read back and missing make them up
    };
    const Case cases[] = {
        {kAnsiSample, 56832,
         "the file is shorter than its header says: 56832 of 189440 bytes; 294 items its folders "
         "name are missing, and more may be",
         294},
        {"tika-testPST_variousBodyTypes.pst", 81408,
         "Item could not be read, in folder Root/Top of Outlook data file/Inbox/tmp/: FW: "
         "original email"},
        {"gopst-support.pst", 516608,
         "the file is shorter than its header says: 516608 of 1033216 bytes; 10 items its "
         "folders name are missing, and more may be",
         17},
        // Cut where the node B-tree's upper pages and every contents table are gone: a leaf page
        // of the tree that the header no longer leads to is all that names the lost items.
        {"javalibpst-dist-list.pst", 49152,
         "the file is shorter than its header says: 49152 of 271360 bytes; 2 items its folders "
         "name are missing, and more may be\r\n Item missing from the file, in folder 0x8142: \r\n "
         "Item missing from the file, in folder 0x8222: "},
        {"gopst-32-bit.pst", 23040,
         "the file is shorter than its header says: 23040 of 65536 bytes; 1 items its folders "
         "name are missing, and more may be\r\n Item missing from the file, in folder 0x8082: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const fs::path copy = Scratch / ("cut-" + c.Sample);
        fs::copy_file(test::Fixture(c.Sample), copy);
        fs::resize_file(copy, c.Size);
        const Split split = RunSplit(copy, "cut-" + c.Sample);
        EXPECT_EQ(split.Status, 1);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_NE(split.Log().find(c.Said), std::string::npos) << split.Log();
        if (c.Whole == 0) continue;
        const int64_t read = int64_t(ItemsRead(split, "read-" + c.Sample).size());
        EXPECT_EQ(read, split.Written());
        EXPECT_EQ(read + split.Summary["missing"].get<int64_t>(), c.Whole);
    }
}

}  // namespace
}  // namespace pelmora
