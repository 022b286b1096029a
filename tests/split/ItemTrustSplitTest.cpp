// Splits of copies whose node B-tree says something of an item that its other records do not
// bear out: an entry naming a parent that is no folder, an entry whose subnode link is cleared,
// a leaf page whose checksum fails over an altered node id, a block zeroed under the live copy
// of a message. What the file's own records vouch for is written as they say, or the split
// counts and names the difference. Outputs are read back by pffexport.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "pststore/ReaderOutputs.h"
#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using ItemTrust = test::DamagedCopySplit;

constexpr uint32_t kFirstMail = 0x200024;

// How many items read back from a split's outputs carry subject, and in which folders.
std::vector<std::string> FoldersHolding(const pststore::test::ReaderFolders& folders,
                                        const std::string& subject) {
    std::vector<std::string> found;
    for (const auto& [folder, items] : folders)
        for (const auto& item : items)
            if (item.Subject == subject) found.push_back(folder);
    return found;
}

// The live entry of a mail names a parent that is no folder (an older node B-tree page left in
// free space may still name its folder). Where its folder's live contents table lists it, the
// mail is written there and the records' disagreement is named; where no live table lists it
// (the table's own entry dropped too), it is written under Lost&Found and counted there. Either
// way the split does not read as complete.
TEST_F(ItemTrust, AMailWhoseLiveEntryNamesNoFolderStandsWhereItsFolderListsIt) {
    struct Case {
        std::string Sample;
        std::string Subject;
    };
    for (const Case& c :
         {Case{"200-recipients.pst", "200 recipients"}, Case{"Hello-CJK.pst", "Hello +CJK"}}) {
        SCOPED_TRACE(c.Sample);
        const fs::path copy = Scratch / ("nowhere-" + c.Sample);
        ASSERT_GT(test::CopyWithLiveParent(test::Fixture(c.Sample), copy, kFirstMail, 0xFFFE02), 0);
        const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Sample);
        const Split split = RunSplit(copy, "nowhere-" + c.Sample);
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Status, 1);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["items_in_lost_and_found"].get<int>(), 0);
        EXPECT_EQ(split.Summary["items_not_as_listed"].get<int>(), 1);
        EXPECT_EQ(split.Written(), whole.Written());
        const std::string log = split.Log();
        EXPECT_NE(log.find("by its folder's contents table and in folder Root/Lost&Found"),
                  std::string::npos)
            << log;
        const auto wholeFolders =
            FoldersHolding(FoldersRead(whole, "read-whole-" + c.Sample), c.Subject);
        ASSERT_EQ(wholeFolders.size(), 1u);
        EXPECT_EQ(FoldersHolding(FoldersRead(split, "read-" + c.Sample), c.Subject), wholeFolders);
    }
}

// The live entry of a mail names no subnode list, so its attachment table and recipient table
// are cut off without a trace; its own values still say it has attachments (the attachment
// flag) or whom it went to (the display lists, a draft's Bcc list alone too). The mail is written
// with what is left, counted as written incompletely and named with the part it lacks (a mail with
// neither flag nor list, as Alpha has no recipients, lacks nothing more). The undamaged samples
// split complete.
TEST_F(ItemTrust, AMailWhoseValuesPromiseTablesItLacksIsWrittenIncompletely) {
    struct Case {
        std::string Sample;
        uint32_t Node;
        std::string Subject;
        std::vector<std::string> Parts;
    };
    const Case cases[] = {
        {"alpha-beta-gamma-delta.pst", kFirstMail, "Alpha", {"its attachment table"}},
        {"tika-testPST_variousBodyTypes.pst",
         kFirstMail,
         "original email",
         {"its recipient table"}},
        // A draft without a subject, sent to a blind copy alone.
        {"gopst-support.pst", 0x2000A4, "", {"its recipient table"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const fs::path copy = Scratch / ("cleared-" + c.Sample);
        ASSERT_GT(test::CopyWithLiveSubnodesCleared(test::Fixture(c.Sample), copy, c.Node), 0);
        const Split whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Sample);
        EXPECT_TRUE(whole.Summary["completed"].get<bool>()) << whole.Log();
        const Split split = RunSplit(copy, "cleared-" + c.Sample);
        ASSERT_FALSE(split.Summary.is_null());
        ExpectOneWrittenIncompletely(split);
        EXPECT_EQ(split.Written(), whole.Written());
        const std::string log = split.Log();
        char node[32];
        std::snprintf(node, sizeof node, "(node 0x%X)", c.Node);
        EXPECT_NE(log.find("\"" + c.Subject + "\" " + node), std::string::npos) << log;
        for (const std::string& part : c.Parts)
            EXPECT_NE(log.find(part + " could not be read"), std::string::npos) << part << log;
        // Written once, where the undamaged split writes it.
        EXPECT_EQ(FoldersHolding(FoldersRead(split, "read-" + c.Sample), c.Subject),
                  FoldersHolding(FoldersRead(whole, "read-whole-" + c.Sample), c.Subject));
    }
}

// A bit flipped in a node id on a node B-tree leaf page (0x2002C4 read as 0x6002C4): the page
// fails its checksum, and the mail's versions the scan found under its first id are the live
// mail's, not a deleted item to recover beside it. It is written once, and the page is counted.
TEST_F(ItemTrust, AMailListedUnderAnAlteredIdIsWrittenOnce) {
    const std::string sample = "processpst-four_nesting_levels.pst";
    const fs::path copy = Scratch / "altered.pst";
    ASSERT_TRUE(test::CopyWithBitFlipped(test::Fixture(sample), copy, 38402, 6));
    const Split whole = RunSplit(test::Fixture(sample), "whole");
    const Split split = RunSplit(copy, "altered");
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_EQ(split.Status, 1);
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_GE(split.Summary["checksum_failed_blocks"].get<int>(), 1);
    EXPECT_EQ(split.Written(), whole.Written());
    const auto held = FoldersHolding(FoldersRead(split, "read-altered"), "Outermost message");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NE(held[0].find("Inbox"), std::string::npos) << held[0];
}

// 512 bytes zeroed under the live copy of a message with an embedded message: the file still
// holds a whole copy in use and a worse one in free space. The one in use is written, with its
// embedded message, body and recipients.
TEST_F(ItemTrust, ACopyInUseIsWrittenBeforeOneInFreeSpace) {
    const std::string sample = "pstsdk-submessage.pst";
    const fs::path copy = Scratch / "zeroed.pst";
    test::CopyWithRangeZeroed(test::Fixture(sample), copy, 29696, 512);
    const Split whole = RunSplit(test::Fixture(sample), "whole");
    const Split split = RunSplit(copy, "zeroed");
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_EQ(split.Summary["incomplete"].get<int>(), 0) << split.Log();
    const auto expected = ItemsRead(whole, "read-whole");
    const auto written = ItemsRead(split, "read-zeroed");
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(expected[i].Subject);
        EXPECT_EQ(written[i].Subject, expected[i].Subject);
        EXPECT_EQ(written[i].Body, expected[i].Body);
        EXPECT_EQ(written[i].RecipientNames, expected[i].RecipientNames);
        EXPECT_EQ(written[i].Attachments.size(), expected[i].Attachments.size());
    }
}

}  // namespace
}  // namespace pelmora
