// Splits of damaged copies whose file holds several versions of a node: an old node B-tree
// page left in free space, a live data block lost, a bit set in a node entry's padding. The
// live node B-tree decides where each item and folder stands; an item written from an older
// copy is counted and named; no item is written twice. Outputs are read back by pffexport.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "pststore/ReaderOutputs.h"
#include "split/DamagedCopySplit.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class LiveVersionSplit : public test::DamagedCopySplit {
  protected:
    // The subjects pffexport finds in a split's outputs, by folder path below the file.
    std::map<std::string, std::multiset<std::string>> Read(const test::HarnessSplit& split,
                                                           const std::string& name) {
        std::map<std::string, std::multiset<std::string>> subjects;
        for (const auto& [folder, items] : FoldersRead(split, "read-" + name)) {
            for (const auto& item : items) subjects[folder].insert(item.Subject);
        }
        return subjects;
    }

    // How many of the subjects read in folder are subject.
    static std::size_t CountIn(const std::map<std::string, std::multiset<std::string>>& subjects,
                               const std::string& folder, const std::string& subject) {
        const auto found = subjects.find(folder);
        return found != subjects.end() ? found->second.count(subject) : 0u;
    }

    // The item counts of the folder tree the user ticks from, by path.
    std::map<std::string, int64_t> TreeCounts(const fs::path& source) {
        std::string printed;
        EXPECT_EQ(
            test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " scan " +
                                 test::ShellQuote(source.string()) + " --index " +
                                 test::ShellQuote((Scratch / "index.db").string()) + " 2>/dev/null",
                             &printed),
            0);
        std::map<std::string, int64_t> counts;
        std::istringstream lines(printed);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
            if (!row.is_discarded() && row.contains("path"))
                counts[row["path"].get<std::string>()] = row["count"].get<int64_t>();
        }
        return counts;
    }
};

// A folder moved from Deleted Items back to the top leaves the node B-tree leaf page that
// listed it under Deleted Items in free space, its checksum sound. The live tree puts the
// folder at the top: there the tree shows it with its mail, there a split writes both, and a
// split of its live path alone writes its mail.
TEST_F(LiveVersionSplit, AMovedFolderStaysWhereTheLiveNodeTreePutsIt) {
    constexpr uint32_t kSample1 = 0x8082;
    constexpr uint32_t kDeletedItems = 0x8062;
    const std::string subject = "Here is a sample message";
    const fs::path moved = Scratch / "moved.pst";
    ASSERT_GT(test::CopyWithOldNodeLeaf(test::Fixture("pstsdk-sample1.pst"), moved, kSample1,
                                        kDeletedItems),
              0);

    const std::map<std::string, int64_t> tree = TreeCounts(moved);
    const std::string top = "Root/Top of Outlook data file";
    EXPECT_EQ(tree.count(top + "/Sample1") ? tree.at(top + "/Sample1") : -1, 1);
    EXPECT_FALSE(tree.contains(top + "/Deleted Items/Sample1"));

    const test::HarnessSplit whole = RunSplit(moved, "whole", "--by size --size-bytes 100000000");
    ASSERT_EQ(whole.Status, 0) << whole.Summary.dump();
    const auto written = Read(whole, "whole");
    EXPECT_EQ(CountIn(written, "Top of Personal Folders/Sample1", subject), 1u);
    EXPECT_FALSE(written.contains("Top of Personal Folders/Deleted Items/Sample1"));

    const test::HarnessSplit chosen =
        RunSplit(moved, "chosen", "--by folders --folders " + test::ShellQuote(top + "/Sample1"));
    ASSERT_EQ(chosen.Status, 0) << chosen.Summary.dump();
    EXPECT_TRUE(chosen.Summary["completed"].get<bool>());
    EXPECT_EQ(chosen.Written(), 1);
    const auto alone = Read(chosen, "chosen");
    EXPECT_EQ(CountIn(alone, "Top of Personal Folders/Sample1", subject), 1u);
}

// The live data block of a contact lost (zeroed, or its trailer's size changed by a flipped
// bit; a flipped block id is read where the block B-tree puts it, DamagedFolders): the file still
// holds an older copy of the contact in free space, which is written, in the contact's folder. The
// older copy is not the contact as it last was: the log counts it and names it with its folder and
// subject, and the split does not read as complete.
TEST_F(LiveVersionSplit, AnOlderCopyWrittenForALostLiveItemIsCountedAndNamed) {
    struct Case {
        std::string Name;
        uint64_t Offset;
        uint64_t Size;  // 0: one bit flipped
        unsigned Bit;
    };
    const fs::path sample = test::Fixture("contacts97-2002.pst");
    const Case cases[] = {{"zeroed", 59968, 2450, 0}, {"size", 62452, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path copy = Scratch / (c.Name + ".pst");
        if (c.Size != 0) {
            test::CopyWithRangeZeroed(sample, copy, c.Offset, c.Size);
        } else {
            ASSERT_TRUE(test::CopyWithBitFlipped(sample, copy, c.Offset, c.Bit));
        }
        const test::HarnessSplit split = RunSplit(copy, c.Name, "--by size --size-bytes 100000000");
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Status, 1);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["older_copies"].get<int>(), 1);
        EXPECT_EQ(split.Written(), 1);
        const std::string log = split.Log();
        EXPECT_NE(log.find("Item written from an older copy, in folder Root/"), std::string::npos)
            << log;
        EXPECT_NE(log.find("Items Written From An Older Copy:\t1"), std::string::npos) << log;
        const std::string said = split.Summary["messages"].dump();
        EXPECT_NE(said.find("Items Written From An Older Copy: 1"), std::string::npos) << said;
    }
    // The undamaged file writes its live contact, and says nothing of older copies.
    const test::HarnessSplit whole = RunSplit(sample, "whole", "--by size --size-bytes 100000000");
    EXPECT_EQ(whole.Status, 0) << whole.Summary.dump();
    EXPECT_EQ(whole.Summary["older_copies"].get<int>(), 0);
}

// The mail of Sample1 was moved there from Deleted Items after the older copy of it that the file
// still holds in free space was made (the older node B-tree leaf pages list it under Deleted
// Items), and its live data block is lost: the older copy is written where the live node B-tree
// puts the mail, in Sample1, and named there; the tree shows it there too. Where the live entry
// names no folder the file gives, the older copy stays in the folder it names.
TEST_F(LiveVersionSplit, AnOlderCopyOfAMovedItemIsWrittenInTheFolderTheLiveNodeTreeGives) {
    constexpr uint32_t kMail = 0x200024;
    constexpr uint32_t kDeletedItems = 0x8062;
    // The live data block of the mail (block 1120).
    constexpr uint64_t kLiveData = 167296;
    constexpr uint64_t kLiveDataSize = 4198;
    const std::string subject = "Here is a sample message";
    const std::string top = "Root/Top of Outlook data file";
    const fs::path moved = Scratch / "moved.pst";
    const fs::path lost = Scratch / "moved-lost.pst";
    ASSERT_EQ(test::CopyWithOlderEntriesMoved(test::Fixture("pstsdk-sample1.pst"), moved, kMail,
                                              kDeletedItems),
              2);
    test::CopyWithRangeZeroed(moved, lost, kLiveData, kLiveDataSize);
    const fs::path nowhere = Scratch / "live-nowhere.pst";
    ASSERT_GT(test::CopyWithLiveParent(lost, nowhere, kMail, 0x80E2), 0);

    struct Case {
        fs::path Copy;
        std::string Written;  // the folder the item is written in, below the top
        std::string Former;   // and the one it is not
    };
    const Case cases[] = {{lost, "Sample1", "Deleted Items"},
                          {nowhere, "Deleted Items", "Sample1"}};
    for (const Case& c : cases) {
        const std::string name = c.Copy.stem().string();
        SCOPED_TRACE(name);
        const std::map<std::string, int64_t> tree = TreeCounts(c.Copy);
        EXPECT_EQ(tree.count(top + "/" + c.Written) ? tree.at(top + "/" + c.Written) : -1, 1);
        EXPECT_EQ(tree.count(top + "/" + c.Former) ? tree.at(top + "/" + c.Former) : -1, 0);

        const test::HarnessSplit split = RunSplit(c.Copy, name, "--by size --size-bytes 100000000");
        ASSERT_FALSE(split.Summary.is_null());
        EXPECT_EQ(split.Status, 1);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["older_copies"].get<int>(), 1);
        EXPECT_EQ(split.Written(), 1);
        const auto written = Read(split, name);
        EXPECT_EQ(CountIn(written, "Top of Personal Folders/" + c.Written, subject), 1u);
        EXPECT_EQ(CountIn(written, "Top of Personal Folders/" + c.Former, subject), 0u);
        const std::string log = split.Log();
        EXPECT_NE(log.find("Item written from an older copy, in folder " + top + "/" + c.Written +
                           ": " + subject),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("Items Written From An Older Copy:\t1"), std::string::npos) << log;
    }
}

// A bit flipped in the live contents table of a folder whose older copy, in free space, is
// sound: what the folder's items are counted against is the live table, read as it is, so
// the block is counted and the folder named; the older copy does not stand in for it.
TEST_F(LiveVersionSplit, AFolderIsJudgedByItsLiveContentsTable) {
    const fs::path copy = Scratch / "table.pst";
    ASSERT_TRUE(test::CopyWithBitFlipped(test::Fixture("pstsdk-sample1.pst"), copy, 41760, 7));
    const test::HarnessSplit split = RunSplit(copy, "table", "--by size --size-bytes 100000000");
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_EQ(split.Status, 1);
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_EQ(split.Summary["checksum_failed_blocks"].get<int>(), 1);
    EXPECT_EQ(split.Written(), 1);
    EXPECT_NE(split.Log().find("Folder read despite a failed checksum: Root/Top of Outlook data "
                               "file/Sample1"),
              std::string::npos)
        << split.Log();
}

// A bit set in the padding of a node entry's id (a Unicode entry keeps the 32-bit id in 64
// bits) made a second node of the message with the embedded message: every live item is
// written once.
TEST_F(LiveVersionSplit, AnEntryWithABitSetInItsIdPaddingWritesNoSecondItem) {
    const fs::path copy = Scratch / "padding.pst";
    ASSERT_TRUE(test::CopyWithBitFlipped(test::Fixture("pstsdk-submessage.pst"), copy, 22245, 4));
    const std::string top = "Root/Top of Outlook data file";
    const test::HarnessSplit split = RunSplit(
        copy, "padding", "--by folders --folders " + test::ShellQuote(top + "/submessage"));
    ASSERT_FALSE(split.Summary.is_null());
    EXPECT_EQ(split.Written(), 1) << split.Summary.dump();
    const auto written = Read(split, "padding");
    const std::string folder = "Top of Personal Folders/submessage";
    ASSERT_TRUE(written.contains(folder));
    EXPECT_EQ(written.at(folder).size(), 1u);
    EXPECT_EQ(TreeCounts(copy)[top + "/submessage"], 1);
}

}  // namespace
}  // namespace pelmora
