// The check at the end of every split: what the file's own live records vouch for (the node
// B-tree, the folders' hierarchy and contents tables) against what the split wrote. Damaged
// copies whose live node B-tree lost an entry (the leaf page's checksum made to match, so that
// nothing else notices) are split through the harness and read back by pffexport; undamaged
// samples split complete, whatever the criteria leave out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "format/FileLayout.h"
#include "format/PstCrc.h"
#include "pststore/ReaderOutputs.h"
#include "pststore/TestPstDescription.h"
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

    // A sample, or a source written once from a description in the tests' data folder
    // (NAME.test-pst.json).
    fs::path SourceOf(const std::string& sample) {
        if (!sample.ends_with(".test-pst.json")) return test::Fixture(sample);
        const fs::path written = Scratch / (sample + ".pst");
        if (fs::exists(written)) return written;
        std::ifstream in(std::string(PELMORA_SPLIT_TEST_DIR) + "/data/" + sample);
        const auto status = pststore::test_pst::WritePstFromDescription(nlohmann::json::parse(in),
                                                                        written.string());
        EXPECT_TRUE(status) << status.Message();
        return written;
    }
};

// The counts the reconciliation adds; an undamaged file gives none of them.
int64_t Differences(const nlohmann::json& summary) {
    return summary.value("folders_not_written", int64_t{0}) +
           summary.value("items_left_unwritten", int64_t{0}) +
           summary.value("items_not_as_listed", int64_t{0});
}

// How often pffexport's export under dir gives each of subjects to an item: a contact, an
// appointment or a list keeps its subject in the file named after its kind (Contact00002/
// Contact.txt), a mail in its headers.
std::map<std::string, int> SubjectsExported(const fs::path& dir,
                                            const std::map<std::string, int>& subjects) {
    std::map<std::string, int> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string kind = entry.path().parent_path().filename().string();
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".txt" ||
            (stem != "OutlookHeaders" && !kind.starts_with(stem)))
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("Subject:")) continue;
            const std::string subject = line.substr(line.find_first_not_of("\t ", 8));
            if (subjects.contains(subject)) ++found[subject];
            break;
        }
    }
    return found;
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
// the split cannot write it, and says so by the name that table gives rather than completing.
TEST_F(WrittenReconciliation, AFolderThatALiveHierarchyTableNamesIsCountedWhenItIsNotWritten) {
    struct Case {
        std::string Sample;
        uint32_t Node;
        int64_t LeafPage;
        std::string Folder;
    };
    const Case cases[] = {
        {"gopst-support.pst", 0x80e2, 0x8400, "Contatti"},
        {"contacts.pst", 0x8062, 0xa200, "削除済みアイテム"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const test::HarnessSplit split = SplitWithEntryDropped(c.Sample, c.Node, c.LeafPage);
        if (split.Summary.is_null()) continue;
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        const std::string log = split.Log();
        for (const auto& [folder, items] : FoldersRead(split, c.Sample))
            EXPECT_FALSE(folder.ends_with("/" + c.Folder)) << folder;
        EXPECT_NE(log.find("Folder the file lists not written: " + c.Folder + ", in folder"),
                  std::string::npos)
            << log;
        EXPECT_EQ(split.Summary["folders_not_written"].get<int>(), 1) << log;
    }
}

// A folder whose node entry names a parent that is no node, itself, or a folder that names it
// as its parent in turn, while its parent's live hierarchy table lists it: it stands where that
// table lists it, and is written there with its items and subfolders, as the undamaged file's
// split writes them. Nothing was lost: the split completes and claims no folder unwritten.
// Select && Split with every folder ticked too.
TEST_F(WrittenReconciliation, AFolderWhoseEntryNamesNoParentIsWrittenWhereItsParentListsIt) {
    struct Case {
        std::string Sample;
        std::vector<std::pair<uint32_t, uint32_t>> Parents;  // folder, the parent its entry names
        std::string Mode = test::kOneOutputBySize;
    };
    // javalibpst's top folder keeps a stale node entry of its hierarchy table beside the live
    // one, with the same data block and a subnode list the file no longer holds: the table is
    // read from the live entry's.
    const Case cases[] = {
        {"Hello-CJK.pst", {{0x8062, 0xA57F22}}},
        {"200-recipients.pst", {{0x8062, 0xA57F22}}},
        {"javalibpst-dist-list.pst", {{0x8082, 0xA57F22}}},
        {"gopst-support.pst", {{0x8122, 0xB29FC2}}},  // Drafts, with its six mails
        // The top of the folders made its own parent: every folder and mail lies below it.
        {"pstreader-2003_compressable-encryption_quickbrownfox.pst",
         {{0x8022, 0x8022}},
         "--by folders"},
        // Drafts and Sent Messages each made the other's parent.
        {"gopst-support.pst", {{0x8122, 0x8242}, {0x8242, 0x8122}}},
        {"gopst-support.pst", {{0x8122, 0x8242}, {0x8242, 0x8122}}, "--by folders"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample + " " + c.Mode);
        const fs::path copy = Scratch / ("nowhere-" + std::to_string(++run) + "-" + c.Sample);
        fs::path source = test::Fixture(c.Sample);
        for (const auto& [folder, parent] : c.Parents) {
            ASSERT_GT(test::CopyWithLiveParent(source, copy, folder, parent), 0);
            source = copy;
        }
        const std::string name = copy.stem().string();
        const test::HarnessSplit whole = RunSplit(test::Fixture(c.Sample), "whole-" + name, c.Mode);
        const test::HarnessSplit split = RunSplit(copy, name, c.Mode);
        ASSERT_FALSE(split.Summary.is_null());
        const std::string log = split.Log();
        EXPECT_EQ(split.Status, 0) << log;
        EXPECT_TRUE(split.Summary["completed"].get<bool>()) << log;
        EXPECT_EQ(Differences(split.Summary), 0) << log;
        std::map<std::string, std::size_t> expected, read;
        for (const auto& [folder, items] : FoldersRead(whole, "whole-read-" + name))
            expected[folder] = items.size();
        for (const auto& [folder, items] : FoldersRead(split, "read-" + name))
            read[folder] = items.size();
        EXPECT_EQ(read, expected);
    }
}

// Each way the file's own records can disagree with one another or with what was written: the
// split counts the difference under its own heading, names it in the log, and does not say it
// completed; pffexport finds the items of a folder the file no longer gives under Lost&Found.
TEST_F(WrittenReconciliation, EachDifferenceOfTheRecordsIsCountedAndNamed) {
    using Damage = std::function<void(const fs::path& from, const fs::path& to)>;
    struct Case {
        std::string Name;
        std::string Sample;
        Damage Make;
        std::map<std::string, int> Counts;         // of the summary
        std::string Line;                          // of the log
        std::size_t InLostAndFound = 0;            // items pffexport reads there
        std::map<std::string, int> Subjects = {};  // times pffexport reads each
        std::string Mode = test::kOneOutputBySize;
        std::string SubjectsIn = {};  // the folder pffexport reads them in; any where empty
    };
    const fs::path scratch = Scratch;
    auto dropped = [](std::vector<uint32_t> nodes) -> Damage {
        return [nodes](const fs::path& from, const fs::path& to) {
            fs::path source = from;
            for (const uint32_t node : nodes) {
                ASSERT_GT(test::CopyWithLiveEntryDropped(source, to, node), 0);
                source = to;
            }
        };
    };
    // Sent Messages' only mail names a parent that is no node.
    auto parentNowhere = [](const fs::path& from, const fs::path& to) {
        ASSERT_GT(test::CopyWithLiveParent(from, to, 0x2000e4, 0xA57F22), 0);
    };
    auto sharedTable = [](uint32_t table, uint32_t from) -> Damage {
        return [table, from](const fs::path& source, const fs::path& to) {
            ASSERT_GT(test::CopyWithLiveDataOf(source, to, table, from), 0);
        };
    };
    // A reference to a page of the node or the block B-tree naming another page of the tree,
    // whole and with a checksum that fits.
    auto otherPage = [](bool nodeTree, bool child) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            ASSERT_GT(test::CopyWithOlderTreePage(from, to, nodeTree, child), 0);
        };
    };
    auto twice = [](uint32_t parent, uint32_t from, bool ahead) -> Damage {
        return [=](const fs::path& source, const fs::path& to) {
            ASSERT_GT(test::CopyWithSecondLiveEntry(source, to, 0x2000c4, parent, from, ahead), 0);
        };
    };
    // A field of a record of the only mail of alpha-beta-gamma-delta.pst set to value.
    auto alphaRecordSet = [](uint16_t property, test::RecordField field, uint32_t value) -> Damage {
        return [=](const fs::path& from, const fs::path& to) {
            ASSERT_GT(test::CopyWithPropertyRecordSet(from, to, 0x200024, property, field, value),
                      0);
        };
    };
    const std::string alphaValue =
        "Item written with a value other than its folder's contents table lists (property ";
    auto swapped = [](uint32_t node, uint32_t other) -> Damage {
        return [=](const fs::path& source, const fs::path& to) {
            ASSERT_GT(test::CopyWithLiveDataSwapped(source, to, node, other), 0);
        };
    };
    const std::string go = "gopst-support.pst";
    const std::string list = "javalibpst-dist-list.pst";
    // An appointment moved from February to March 2020, its older copy in Deleted Items and a
    // mail of January, by their nodes.
    const std::string rescheduled = "rescheduled-appointment.test-pst.json";
    constexpr uint32_t kAppointment = 0x200004, kMail = 0x200024, kOlderCopy = 0x200044;
    const std::string march = "--by date --between 2020-03-01 2020-03-31";
    const std::vector<Case> cases = {
        // Drafts' node entry is gone: its six mails stand in no folder the file gives.
        {"folder-dropped",
         go,
         dropped({0x8122}),
         {{"folders_not_written", 1}, {"items_in_lost_and_found", 6}},
         "Folder the file lists not written: Drafts, in folder Root/Top of Personal Folders/",
         6},
        // Select && Split with every folder the tree shows ticked: the top of the folders lost
        // its node entry, so the tree does not show it and no tick left it out. Its mail folders
        // are written under the root; it and its empty folders are not.
        {"top-dropped-ticked",
         go,
         dropped({0x8022}),
         {{"folders_not_written", 1}},
         "Folder the file lists not written: Top of Personal Folders, in folder Root/",
         0,
         {},
         "--by folders"},
        // No contents table lists the mail either (Sent Messages' table entry names another
        // folder's empty table).
        {"item-nowhere",
         go,
         [&](const fs::path& from, const fs::path& to) {
             const fs::path moved = scratch / "item-nowhere-step.pst";
             parentNowhere(from, moved);
             sharedTable(0x824e, 0x826e)(moved, to);
         },
         {{"items_in_lost_and_found", 1}},
         "Items whose folder is not known, written under Lost&Found:\t1",
         1},
        // Its folder's contents table still lists it: it is written there.
        {"item-parent-nowhere",
         go,
         parentNowhere,
         {{"items_not_as_listed", 1}},
         "Item listed in folder Root/Top of Personal Folders/Sent Messages/ by its folder's "
         "contents table and in folder Root/Lost&Found/Lost&Found:a57f22/ by the node index: "
         "Desktop exploits suspension notice"},
        // Sent Messages' table entry names Drafts' table: two tables list Drafts' mails.
        {"two-tables",
         go,
         sharedTable(0x824e, 0x812e),
         {{"items_not_as_listed", 6}},
         "Item listed in folder Root/Top of Personal Folders/Drafts/ by its folder's contents "
         "table and in folder Root/Top of Personal Folders/Sent Messages/ by that folder's "
         "contents table: Release 9.5.2"},
        // The live tree lists the appointment twice: once more in Contacts, or with the
        // contact's data ahead of its own, which the split would take in its place.
        {"entry-twice-in-two-folders",
         list,
         twice(0x8142, 0x2000c4, false),
         {{"items_not_as_listed", 1}},
         "Item the node index lists twice with different data, in folder "},
        // The appointment is written from its own data, which its row in Calendar's contents
        // table describes, and the contact once, from its own entry. The older copy of the
        // appointment the file keeps in free space is not what is written.
        {"entry-twice-with-other-data",
         list,
         twice(0x8122, 0x200064, true),
         {{"items_not_as_listed", 1}, {"older_copies", 0}},
         "Item the node index lists twice with different data, in folder Root/Top of Personal "
         "Folders/Calendar/",
         0,
         {{"Test appointment", 1}, {"contact name 1", 1}}},
        // The appointment listed once more under the search folder, whose contents table (kept
        // where a folder's stands) lists it too, with its own data block there, and with a copy
        // of that block under a lower id in Calendar: the two agree with both tables' rows. A
        // search folder's table places nothing, so the entry in Calendar is the one written,
        // though the other's block id is the higher.
        {"entry-twice-in-search-folder",
         list,
         [&](const fs::path& from, const fs::path& to) {
             const fs::path table = scratch / "search-twice-table.pst";
             const fs::path twice = scratch / "search-twice-entries.pst";
             ASSERT_GT(test::CopyWithLiveNodeRenamed(from, table, 0x80030, 0x8002E), 0);
             ASSERT_GT(
                 test::CopyWithSecondLiveEntry(table, twice, 0x2000c4, 0x80023, 0x2000c4, false),
                 0);
             ASSERT_GT(test::CopyWithDataCopiedBelow(twice, to, 0x2000c4, 0x8122), 0);
         },
         {{"items_not_as_listed", 1}, {"older_copies", 0}},
         "Item the node index lists twice with different data, in folder Root/Top of Personal "
         "Folders/Calendar/",
         0,
         {{"Test appointment", 1}},
         test::kOneOutputBySize,
         "Top of Personal Folders/Calendar"},
        // The distribution list and the free/busy message have each other's data: each is
        // written once, where the tree puts the data (pffexport shows no free/busy message),
        // and both are counted and named as their folders' tables list them.
        {"data-swapped",
         list,
         [](const fs::path& source, const fs::path& to) {
             ASSERT_GT(test::CopyWithLiveDataSwapped(source, to, 0x200024, 0x200044), 0);
         },
         {{"items_not_as_listed", 2}},
         "Item written with other data than its folder's contents table lists, in folder "
         "Root/Top of Personal Folders/Contacts: test dist list",
         0,
         {{"test dist list", 1}, {"contact name 1", 1}}},
        // A draft and the mail sent from it, of one subject and class, have each other's data:
        // their delivery times tell them apart.
        {"same-subject-swapped",
         go,
         [](const fs::path& source, const fs::path& to) {
             ASSERT_GT(test::CopyWithLiveDataSwapped(source, to, 0x200084, 0x200124), 0);
         },
         {{"items_not_as_listed", 2}},
         "Item written with other data than its folder's contents table lists, in folder "
         "Root/Top of Personal Folders/Drafts: [TEST] Release 9.5.2"},
        // An appointment moved to March and its older copy in Deleted Items, of one subject,
        // class and delivery time, have each other's data: only their last modification times
        // tell them apart. Each is written where the tree puts its data.
        {"older-version-swapped",
         rescheduled,
         swapped(kAppointment, kOlderCopy),
         {{"items_not_as_listed", 2}},
         "Item written with other data than its folder's contents table lists, in folder "
         "Root/Top of Personal Folders/Calendar: Quarterly review",
         0,
         {{"Quarterly review", 2}}},
        // By dates that hold only the move: the older data the live entry gives lies outside
        // them, but the row's last modification time is not the data's, so whether the
        // appointment lies within them is not known. The older copy, written from the live
        // data, lies within them.
        {"older-version-swapped-by-date",
         rescheduled,
         swapped(kAppointment, kOlderCopy),
         {{"items_left_unwritten", 1}, {"items_not_as_listed", 1}},
         "Item not written: its dates disagree with its folder's contents table, so the "
         "split's criteria could not be tested on them, in folder Root/Top of Personal "
         "Folders/Calendar: Quarterly review",
         0,
         {{"Quarterly review", 1}},
         march},
        // The appointment and a January mail have each other's data: the mail's data, outside
        // the dates, is another item's than Calendar's row lists.
        {"other-item-swapped-by-date",
         rescheduled,
         swapped(kAppointment, kMail),
         {{"items_left_unwritten", 1}, {"items_not_as_listed", 1}},
         "Item not written: its data is another item's than its folder's contents table lists, "
         "so the split's criteria could not be tested on it, in folder Root/Top of Personal "
         "Folders/Calendar: Quarterly review",
         0,
         {{"Quarterly review", 1}},
         march},
        // The only mail's flags (read, unsent, with attachments) marked unread, or its
        // importance changed, in its own values: its folder's contents table row, which gives
        // them too, tells.
        // The split by dates still tests the mail on them, as its dates agree with the row.
        {"flags-changed",
         "alpha-beta-gamma-delta.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithPropertyRecordSet(from, to, 0x200024, 0x0E07,
                                                       test::RecordField::Value, 0x18),
                       0);
         },
         {{"items_not_as_listed", 1}},
         alphaValue + "0x0E07), in folder Root/Outlook データ ファイルのトップ: Alpha",
         0,
         {{"Alpha", 1}}},
        {"importance-changed-by-date",
         "alpha-beta-gamma-delta.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithPropertyRecordSet(from, to, 0x200024, 0x0017,
                                                       test::RecordField::Value, 2),
                       0);
         },
         {{"items_not_as_listed", 1}, {"items_left_unwritten", 0}},
         alphaValue + "0x0017), in folder Root/Outlook データ ファイルのトップ: Alpha",
         0,
         {{"Alpha", 1}},
         "--by date --between 1990-01-01 2030-12-31"},
        // Any other value the row gives too: the icon (a LONG) or a named LONG changed, the
        // icon's record retagged to the next id (so the mail lacks the value the row gives),
        // the topic (a text) given another first letter. The mail is written with its own values.
        {"icon-changed",
         "alpha-beta-gamma-delta.pst",
         alphaRecordSet(0x1080, test::RecordField::Value, 0x105),
         {{"items_not_as_listed", 1}},
         alphaValue + "0x1080), in folder Root/Outlook データ ファイルのトップ: Alpha",
         0,
         {{"Alpha", 1}}},
        {"named-long-changed",
         "alpha-beta-gamma-delta.pst",
         alphaRecordSet(0x8012, test::RecordField::Value, 7),
         {{"items_not_as_listed", 1}},
         alphaValue + "0x8012), in folder Root/Outlook データ ファイルのトップ: Alpha",
         0,
         {{"Alpha", 1}}},
        {"icon-tag-moved",
         "alpha-beta-gamma-delta.pst",
         alphaRecordSet(0x1080, test::RecordField::Id, 0x1081),
         {{"items_not_as_listed", 1}},
         alphaValue + "0x1080), in folder Root/Outlook データ ファイルのトップ: Alpha",
         0,
         {{"Alpha", 1}}},
        {"topic-altered",
         "alpha-beta-gamma-delta.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithPropertyValueEdited(
                           from, to, 0x200024, 0x0070,
                           [](std::vector<uint8_t>& topic) { topic[0] = 'X'; }),
                       0);
         },
         {{"items_not_as_listed", 1}},
         alphaValue + "0x0070), in folder Root/Outlook データ ファイルのトップ: Alpha",
         0,
         {{"Alpha", 1}}},
        // Outbox's name cut to its first three letters in its own values: its parent's
        // hierarchy table still names it in full.
        {"folder-name-cut",
         list,
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(
                 test::CopyWithPropertyValueEdited(
                     from, to, 0x80a2, 0x3001, [](std::vector<uint8_t>& name) { name.resize(6); }),
                 0);
         },
         {{"folders_not_written", 1}},
         "Folder written as Out where its parent's hierarchy table names it Outbox, in folder "
         "Root/Top of Personal Folders"},
        // The mail's live entry is gone; Deleted Items' live contents table lists it, and the
        // copy the split can write is its older one in Inbox.
        {"written-elsewhere",
         "pst2john-97_outlook_pass12345.pst",
         dropped({0x205604}),
         {{"items_not_as_listed", 1}, {"older_copies", 1}},
         "Item written in folder Root/Top of Personal Folders/Inbox/ where the file lists it in "
         "folder Root/Top of Personal Folders/Deleted Items/: Lorem ipsum"},
        // Drafts and Sent Messages each made the other's parent, and Top's hierarchy table no
        // longer lists either: neither has a place the file gives, wherever it is written.
        {"parents-loop-unlisted",
         go,
         [&](const fs::path& from, const fs::path& to) {
             const fs::path step = scratch / "parents-loop-step.pst";
             ASSERT_GT(test::CopyWithLiveParent(from, to, 0x8122, 0x8242), 0);
             ASSERT_GT(test::CopyWithLiveParent(to, step, 0x8242, 0x8122), 0);
             ASSERT_GT(test::CopyWithTableRowDropped(step, to, 0x802d, 0x8122), 0);
             fs::copy_file(to, step, fs::copy_options::overwrite_existing);
             ASSERT_GT(test::CopyWithTableRowDropped(step, to, 0x802d, 0x8242), 0);
         },
         {{"folders_not_written", 2}},
         "Folder whose parent folders in the node index lead back to itself, written as folder "
         "Root/Drafts/Sent Messages/"},
        // The only mail's entry names another folder than its folder's contents table. The
        // mail-ID split leaves the mail out by its criteria, but the folder its entry names was
        // written for it all the same: the records' disagreement is damage whatever the
        // criteria make of the item.
        {"parent-elsewhere-mail-id",
         "alpha-beta-gamma-delta.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithLiveParent(from, to, 0x200024, 0x8082), 0);
         },
         {{"items_not_as_listed", 1}},
         "Item listed in folder Root/Outlook データ ファイルのトップ/ by its folder's contents "
         "table and in folder Root/Lost&Found/Lost&Found:8082/ by the node index",
         0,
         {},
         "--by mail-id"},
        // A leaf page of the node B-tree that claims a level above the leaves (its checksum
        // made to match): the entries of Deleted Items and of the top folder's hierarchy table
        // went with it. The pages after it are still read: the entry of Deleted Items'
        // subfolder names the lost folder as its parent, so the subfolder, which the split
        // cannot place there, is counted and named with the lost folder's id.
        {"leaf-page-level",
         "contacts.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithNodeLeafLevel(from, to, 0x8062, 1), 0);
         },
         {{"folders_not_written", 1}},
         "Folder the file lists not written: Contacts Dedicated, in folder 0x8062"},
        // The entry size of the node B-tree's leaf that lists the folders one less, its checksum
        // made to match: the page is not read with that stride, and the split is incomplete.
        {"leaf-page-entry-size",
         "alpha-beta-gamma-delta.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithNodeLeafCount(from, to, 0x8022,
                                                   &FileLayoutDescription::BtreeEntrySize, 0x1F),
                       0);
         },
         {},
         "the file's index page at offset 0xa400 gives counts its tree does not have",
         0,
         {},
         "--by folders"},
        // The header's reference to the node B-tree's root naming one of the tree's leaves:
        // taken for the root, it hid the entries of Deleted Items and Contacts Dedicated, and
        // the folder was written under the top folder, where an older entry puts it. The leaf
        // carries another id than the reference: no entry is taken as live, and the folder,
        // which the split cannot place where Deleted Items lists it, is counted.
        {"node-root-other",
         "contacts.pst",
         otherPage(true, false),
         {{"folders_not_written", 1}, {"older_copies", 1}},
         "the file's index names page 0x2c6 at offset 0x9a00, where page 0x2c5 lies, an older or "
         "another page: what it lists was not read"},
        // The root's first entry naming an older leaf of the node B-tree, and the same in the
        // block B-tree: each carries another id than the entry gives.
        {"node-child-other",
         "contacts.pst",
         otherPage(true, true),
         {},
         "the file's index names page 0x2ae at offset 0xb000, where page 0x1f8 lies"},
        {"block-root-other",
         "contacts.pst",
         otherPage(false, false),
         {},
         "the file's index names page 0x2d2 at offset 0x8400, where page 0x2d0 lies"},
        {"block-child-other",
         "contacts.pst",
         otherPage(false, true),
         {},
         "the file's index names page 0x2d0 at offset 0x7800, where page 0x202 lies"},
        // The node B-tree's root page zeroed: no item has a live entry, and the older copies of
        // the mails since moved to Deleted Items stand in Inbox. Deleted Items' contents table,
        // whose best version the file still holds, lists them.
        {"node-root-zeroed",
         "pst2john-97_outlook_pass12345.pst",
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithRangeZeroed(from, to, 27136, 512);
         },
         {{"items_not_as_listed", 9}},
         "where the file lists it in folder Root/Top of Personal Folders/Deleted Items/"},
        // A file cut off before its top folder: the root's hierarchy table, which survives,
        // still names the top folder and Search Root.
        {"cut-before-folders",
         "tika-testPST_variousBodyTypes.pst",
         [](const fs::path& from, const fs::path& to) { test::CopyTruncated(from, to, 36000); },
         {{"folders_not_written", 2}},
         "Folder the file lists not written: Top of Outlook data file, in folder Root/"},
        // The page that held the roots of both of the file's B-trees zeroed, and with them
        // the only entries of the contacts folder, its tables and its contact: the top
        // folder's hierarchy table, whose block no entry names any more, still counts the
        // contact.
        {"tree-roots-zeroed",
         "contacts.pst",
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithRangeZeroed(from, to, 40960, 4096);
         },
         {{"missing", 1}},
         "1 items missing from the file by the folder's own count of its items, in folder "
         "連絡先 (Contact dedicated)"},
        // A file cut off before its node B-tree's pages and its folders' own blocks: Inbox's
        // hierarchy table, whose block no entry names any more, still counts tmp's mails.
        {"cut-before-index",
         "tika-testPST_variousBodyTypes.pst",
         [](const fs::path& from, const fs::path& to) { test::CopyTruncated(from, to, 30000); },
         {{"missing", 4}},
         "4 items missing from the file by the folder's own count of its items, in folder tmp"},
        // Select && Split with Sent Messages ticked: Drafts' node entry and those of its six
        // mails are gone, so the tree could not show it, and its contents table, still live,
        // lists what it lost. The folder is named by its id, as the index holds nothing of it.
        {"folder-hidden-unticked",
         go,
         dropped({0x8122, 0x200024, 0x200044, 0x200064, 0x200084, 0x2000a4, 0x2000c4}),
         {{"missing", 6}},
         "Item missing from the file, in folder 0x8122: Release 9.5.2",
         0,
         {},
         "--by folders --folders \"Root/Top of Personal Folders/Sent Messages\""},
        // The only mail of the file and its folder's contents table are gone: only the
        // folder's own count of its items tells that one is missing.
        {"short-by-one",
         "alpha-beta-gamma-delta.pst",
         dropped({0x802e, 0x200024}),
         {{"missing", 1}},
         "1 items missing from the file by the folder's own count of its items, in folder "
         "Root/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path copy = Scratch / (c.Name + ".pst");
        c.Make(SourceOf(c.Sample), copy);
        const test::HarnessSplit split = RunSplit(copy, c.Name, c.Mode);
        ASSERT_FALSE(split.Summary.is_null());
        const std::string log = split.Log();
        EXPECT_EQ(split.Status, 1) << log;
        EXPECT_FALSE(split.Summary["completed"].get<bool>()) << log;
        for (const auto& [key, count] : c.Counts)
            EXPECT_EQ(split.Summary.value(key, 0), count) << key << "\n" << log;
        EXPECT_NE(log.find(c.Line), std::string::npos) << log;
        std::size_t lostAndFound = 0;
        for (const auto& [folder, items] : FoldersRead(split, c.Name))
            if (folder.find("Lost_Found") != std::string::npos) lostAndFound += items.size();
        EXPECT_EQ(lostAndFound, c.InLostAndFound);
        if (!c.Subjects.empty()) {
            const fs::path exported = Scratch / (c.Name + "-0");
            EXPECT_EQ(
                SubjectsExported(
                    c.SubjectsIn.empty() ? exported : exported / "pffexport.export" / c.SubjectsIn,
                    c.Subjects),
                c.Subjects);
        }
    }
}

// A search folder's contents table lists items that stand in other folders, and places none of
// them: javalibpst's search folder (node 0x80023) with its table kept where a folder's contents
// table stands (its node entry given that type), listing Calendar's appointment. The split
// completes, claims no item elsewhere, and writes every folder's items as the undamaged
// file's split does.
TEST_F(WrittenReconciliation, ASearchFolderTableListsItemsItDoesNotHold) {
    const std::string sample = "javalibpst-dist-list.pst";
    const fs::path copy = Scratch / "search-table.pst";
    ASSERT_GT(test::CopyWithLiveNodeRenamed(test::Fixture(sample), copy, 0x80030, 0x8002E), 0);
    const test::HarnessSplit whole = RunSplit(test::Fixture(sample), "whole");
    const test::HarnessSplit split = RunSplit(copy, "search-table");
    ASSERT_FALSE(split.Summary.is_null());
    const std::string log = split.Log();
    EXPECT_EQ(split.Status, 0) << log;
    EXPECT_TRUE(split.Summary["completed"].get<bool>()) << log;
    EXPECT_EQ(Differences(split.Summary), 0) << log;
    std::map<std::string, std::size_t> expected, read;
    for (const auto& [folder, items] : FoldersRead(whole, "whole-read"))
        expected[folder] = items.size();
    for (const auto& [folder, items] : FoldersRead(split, "read")) read[folder] = items.size();
    EXPECT_EQ(read, expected);
}

// A file cut short loses items whose folders' contents tables went with them: the folder's own
// count, or where the folder itself was lost its parent's hierarchy table row, tells how many.
// Every live item the split cannot write is counted (pffexport reads the outputs of the whole
// file's split and of the cut copy's; recovered deleted items are not live ones), and the split
// is incomplete.
TEST_F(WrittenReconciliation, EveryLiveItemAFileCutShortLostIsCounted) {
    struct Case {
        std::string Sample;
        uint64_t Size;
    };
    const Case cases[] = {
        // Deleted Items' table is gone and some of its rows are older copies of Inbox's mails.
        {"pst2john-97_outlook_pass12345.pst", 94720},
        // The only mail's folder lost its node entry and its own data: the root's table names it.
        {"alpha-beta-gamma-delta.pst", 40960},
    };
    auto live = [&](const test::HarnessSplit& split, const std::string& name) {
        return int64_t(ItemsRead(split, name).size()) -
               split.Summary.value("recovered_deleted", int64_t{0});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const fs::path copy = Scratch / ("cut-" + c.Sample);
        test::CopyTruncated(test::Fixture(c.Sample), copy, c.Size);
        const test::HarnessSplit whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Sample);
        const test::HarnessSplit split = RunSplit(copy, "cut-" + c.Sample);
        ASSERT_FALSE(whole.Summary.is_null());
        ASSERT_FALSE(split.Summary.is_null());
        const std::string log = split.Log();
        EXPECT_EQ(split.Status, 1) << log;
        EXPECT_FALSE(split.Summary["completed"].get<bool>()) << log;
        const int64_t missing = live(whole, "whole-" + c.Sample) - live(split, "cut-" + c.Sample);
        ASSERT_GT(missing, 0);
        const int64_t counted = split.Summary.value("missing", int64_t{0}) +
                                split.Summary.value("unreadable", int64_t{0}) +
                                split.Summary.value("items_left_unwritten", int64_t{0});
        EXPECT_GE(counted, missing) << log;
    }
}

// A node B-tree leaf page that claims to lie a level higher (its checksum made to match) lists
// nothing the reader can take: the only mail and its folder are gone with it. The root's live
// hierarchy table still gives that folder's count of its items, so Select && Split with every
// folder ticked counts the mail and is incomplete.
TEST_F(WrittenReconciliation, ALeafPageOfTheNodeIndexLostLeavesItsFoldersItemsCounted) {
    const std::string sample = "nonUnicodeCP932.pst";
    // The leaf page of the top folder and its mail; 500 bytes of entries, then the ANSI trailer
    // whose checksum follows the id.
    constexpr std::size_t kLeafPage = 0x9600, kLevel = 499, kCrc = 508;
    std::vector<uint8_t> file(fs::file_size(test::Fixture(sample)));
    {
        std::ifstream in(test::Fixture(sample), std::ios::binary);
        in.read(reinterpret_cast<char*>(file.data()), std::streamsize(file.size()));
    }
    ASSERT_EQ(file[kLeafPage + kLevel], 0);
    file[kLeafPage + kLevel] = 1;
    const uint32_t crc = ComputePstCrc(std::span(file).subspan(kLeafPage, 500));
    for (int i = 0; i < 4; ++i) file[kLeafPage + kCrc + i] = uint8_t(crc >> (8 * i));
    const fs::path copy = Scratch / ("leaf-" + sample);
    std::ofstream(copy, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    const test::HarnessSplit split = RunSplit(copy, "leaf", "--by folders --code-page 932");
    ASSERT_FALSE(split.Summary.is_null());
    const std::string log = split.Log();
    EXPECT_EQ(split.Status, 1) << log;
    EXPECT_FALSE(split.Summary["completed"].get<bool>()) << log;
    EXPECT_EQ(split.Written(), 0) << log;
    EXPECT_EQ(split.Summary.value("missing", 0), 1) << log;
    EXPECT_NE(log.find("1 items missing from the file by the folder's own count of its items, "
                       "in folder Root/Outlook データ ファイルのトップ/"),
              std::string::npos)
        << log;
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
