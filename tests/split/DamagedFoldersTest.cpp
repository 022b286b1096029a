// Splits of damaged copies of the samples whose damage lies in the file's structure above the
// items: a folder's own block, a page of the node B-tree. The split of the damaged copy is
// read back by pffexport and compared folder by folder with the split of the undamaged
// sample: every folder is where it was, with its items, or the split says what it lost and
// does not say it completed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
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

class DamagedFolders : public test::DamagedCopySplit {
  protected:
    // Every folder and file pffexport exports from the outputs of a split, by its path below
    // the export folder; files without the times a store may set itself.
    std::map<std::string, std::string> Exported(const test::HarnessSplit& split,
                                                const std::string& name) {
        std::map<std::string, std::string> files;
        const std::vector<fs::path> outputs = split.OutputPaths();
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            const fs::path target = Scratch / (name + std::to_string(i));
            const std::string command = "pffexport -q -f all -t " +
                                        test::ShellQuote(target.string()) + " " +
                                        test::ShellQuote(outputs[i].string()) + " >/dev/null 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << outputs[i];
            fs::path root = target;
            root += ".export";
            // Folders count too, empty ones included.
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                const std::string path = fs::relative(entry.path(), root).string();
                if (entry.is_directory()) {
                    files[path] = "(folder)";
                    continue;
                }
                std::istringstream lines(pststore::test::ReadFile(entry.path()));
                std::string kept, line;
                while (std::getline(lines, line))
                    if (!line.starts_with("Creation time:") &&
                        !line.starts_with("Modification time:"))
                        kept += line + "\n";
                files[path] = kept;
            }
        }
        return files;
    }
};

// Each folder of a split's read-back, with its item count.
std::map<std::string, std::size_t> Counts(const pststore::test::ReaderFolders& folders) {
    std::map<std::string, std::size_t> counts;
    for (const auto& [folder, items] : folders) counts[folder] = items.size();
    return counts;
}

std::string Listed(const std::map<std::string, std::size_t>& folders) {
    std::string text;
    for (const auto& [folder, items] : folders)
        text += folder + " (" + std::to_string(items) + ")\n";
    return text;
}

// A folder whose own block cannot be read (zeroed, so that it fails its checksum, or placed by
// nothing) or whose own name cannot, a search folder as any other, is still listed by the file's
// node B-tree under its parent, and its parent's hierarchy table still names it. It is kept there,
// under that name, with its items and its subfolders, and an empty one is kept too, under the
// parent the live tree names even where an older page lists it under another; the split counts and
// names it and does not say it completed.
TEST_F(DamagedFolders, AFolderWhoseOwnBlockCannotBeReadIsKeptWhereTheFileListsIt) {
    struct Case {
        std::string Name;
        std::string Sample;
        std::function<void(const fs::path&, const fs::path&)> Damage;
        std::string Folder;  // as the log names it
    };
    // The id in the block's trailer changed and the block B-tree's entry of it spoiled, so that
    // nothing places the block.
    auto lost = [](uint32_t node) {
        return [node](const fs::path& from, const fs::path& to) {
            ASSERT_GT(test::CopyWithNodeBlockLost(from, to, node), 0);
        };
    };
    const std::string passworded = "javalibpst-passworded.pst";
    const std::string recipients = "200-recipients.pst";
    const std::vector<Case> cases = {
        {"sample1-zeroed", "pstsdk-sample1.pst",
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithRangeZeroed(from, to, 20672, 192);
         },
         "Root/Top of Outlook data file/Sample1"},
        // An older node B-tree leaf page in free space, ahead of the live one, lists Sample1
        // under Deleted Items, as it stood before it was moved: the live tree decides its
        // parent, not the file's order.
        {"sample1-zeroed-old-leaf", "pstsdk-sample1.pst",
         [this](const fs::path& from, const fs::path& to) {
             const fs::path moved = Scratch / "sample1-old-leaf.pst";
             ASSERT_GT(test::CopyWithOldNodeLeaf(from, moved, 0x8082, 0x8062, true), 0);
             test::CopyWithRangeZeroed(moved, to, 20672, 192);
         },
         "Root/Top of Outlook data file/Sample1"},
        {"journal-zeroed", passworded,
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithRangeZeroed(from, to, 40960, 192);
         },
         "/Journal"},
        // The root and the top of the personal folders: the extraction met their empty
        // subfolders under a parent it had no row for, as it meets those of a deleted folder.
        // The root gets no row of its own (it is every output's top) but is counted and named.
        {"root-lost", recipients, lost(0x122), "it: Root/\r\n"},
        {"top-lost", recipients, lost(0x8022), "Root/Outlook データ ファイルのトップ/\r\n"},
        {"root-zeroed", recipients,
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithRangeZeroed(from, to, 22144, 62);
         },
         "it: Root/\r\n"},
        {"ansi-root-lost", "pstsdk-test_ansi.pst", lost(0x122), "it: Root/\r\n"},
        // A search folder (its node id outside the range of ordinary folders) whose block fails
        // its checksum, is zeroed, or lies where another page was written.
        {"search-flipped", "Hello-CJK.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_TRUE(test::CopyWithBitFlipped(from, to, 20421, 4));
         },
         "it: Root/SPAM Search Folder 2/\r\n"},
        {"search-zeroed", "gopst-support.pst",
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithRangeZeroed(from, to, 22784, 104);
         },
         "it: Root/SPAM Search Folder 2/\r\n"},
        {"search-swapped", "contacts.pst",
         [](const fs::path& from, const fs::path& to) {
             test::CopyWithPagesSwapped(from, to, 0x5400, 0x4e00, 512);
         },
         "it: Root/SPAM Search Folder 2/\r\n"},
        // Its own block read whole, its name stored under a type of no text (a list of
        // integers): the name's bytes were read as text, and an empty folder was dropped.
        {"name-of-no-text", "pstsdk-sample1.pst",
         [](const fs::path& from, const fs::path& to) {
             ASSERT_GT(test::CopyWithPropertyRecordSet(from, to, 0x8062, 0x3001,
                                                       test::RecordField::Type, 0x1003),
                       0);
         },
         "it: Root/Top of Outlook data file/Deleted Items/\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path copy = Scratch / (c.Name + ".pst");
        c.Damage(test::Fixture(c.Sample), copy);
        const test::HarnessSplit whole = RunSplit(test::Fixture(c.Sample), "whole-" + c.Name);
        const test::HarnessSplit damaged = RunSplit(copy, c.Name);
        ASSERT_TRUE(whole.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Status, 1) << damaged.Summary.dump();
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Summary["unread_folders"].get<int>(), 1);
        EXPECT_EQ(damaged.Summary["items_in_lost_and_found"].get<int>(), 0);
        EXPECT_EQ(damaged.Written(), whole.Written());
        const std::string log = damaged.Log();
        EXPECT_NE(log.find("Folder whose own data could not be read, kept where the file lists "
                           "it: "),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.Folder), std::string::npos) << log;
        EXPECT_NE(log.find("Folders whose own data could not be read:\t1"), std::string::npos)
            << log;
        const auto expected = Counts(FoldersRead(whole, "whole-read-" + c.Name));
        EXPECT_EQ(Counts(FoldersRead(damaged, "read-" + c.Name)), expected) << Listed(expected);
    }
}

// A folder whose own name cannot be read (stored under a type of no text, or its heap id naming
// no allocation) while an older copy of its node in free space still names it: the copy stands
// in, under the name it gives, which the parent's hierarchy table gives too. What was written
// is what the folder was, not what it is: the split counts and names it, with its items where
// they were, and does not say it completed.
TEST_F(DamagedFolders, AFolderWrittenFromAnOlderCopyIsCountedAndNamed) {
    const std::string sample = "pstsdk-submessage.pst";
    constexpr uint32_t kSubmessage = 0x8082;
    struct Case {
        std::string Name;
        std::function<int64_t(const fs::path&, const fs::path&)> Damage;
    };
    const Case cases[] = {
        {"name-of-no-text",
         [](const fs::path& from, const fs::path& to) {
             return test::CopyWithPropertyRecordSet(from, to, kSubmessage, 0x3001,
                                                    test::RecordField::Type, 0x1003);
         }},
        {"name-heap-id-lost",
         [](const fs::path& from, const fs::path& to) {
             return test::CopyWithValueHeapIdLost(from, to, kSubmessage, 0x3001);
         }},
    };
    const test::HarnessSplit whole = RunSplit(test::Fixture(sample), "whole");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>());
    const auto expected = Counts(FoldersRead(whole, "whole-read"));
    ASSERT_TRUE(expected.contains("Top of Personal Folders/submessage")) << Listed(expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path copy = Scratch / (c.Name + ".pst");
        ASSERT_GT(c.Damage(test::Fixture(sample), copy), 0);
        const test::HarnessSplit damaged = RunSplit(copy, c.Name);
        const std::string log = damaged.Log();
        EXPECT_EQ(damaged.Status, 1) << log;
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>()) << log;
        EXPECT_EQ(damaged.Summary["unread_folders"].get<int>(), 1) << log;
        EXPECT_EQ(damaged.Summary["folders_not_written"].get<int>(), 0) << log;
        EXPECT_NE(log.find("Folder whose own data could not be read, written from an older copy "
                           "of it: Root/Top of Outlook data file/submessage/"),
                  std::string::npos)
            << log;
        EXPECT_EQ(damaged.Written(), whole.Written());
        EXPECT_EQ(Counts(FoldersRead(damaged, "read-" + c.Name)), expected) << Listed(expected);
    }
}

// A bit flipped in the name in Deleted Items' own block: the block fails its checksum but still
// decodes, under a name one letter off. The folder is written and named as its parent's
// hierarchy table names it, the block is counted, and the split does not say it completed.
// Select && Split, whose folder tree the scan-mode run builds, names it the same way.
TEST_F(DamagedFolders, AFolderWhoseOwnBlockFailsItsChecksumIsNamedByItsParent) {
    const std::string sample = "200-recipients.pst";
    const std::string folder = "Root/Outlook データ ファイルのトップ/削除済みアイテム/";
    const fs::path copy = Scratch / "flipped.pst";
    ASSERT_TRUE(test::CopyWithBitFlipped(test::Fixture(sample), copy, 23690, 2));
    const test::HarnessSplit whole = RunSplit(test::Fixture(sample), "whole");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>());
    const auto expected = Counts(FoldersRead(whole, "whole-read"));
    ASSERT_TRUE(expected.contains("Top of Personal Folders/削除済みアイテム")) << Listed(expected);
    for (const std::string& mode :
         {std::string(test::kOneOutputBySize), std::string("--by folders")}) {
        SCOPED_TRACE(mode);
        const std::string name = mode == test::kOneOutputBySize ? "size" : "folders";
        const test::HarnessSplit damaged = RunSplit(copy, name, mode);
        EXPECT_EQ(damaged.Status, 1) << damaged.Summary.dump();
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Summary["checksum_failed_blocks"].get<int>(), 1);
        EXPECT_EQ(damaged.Summary["unread_folders"].get<int>(), 0);
        const std::string log = damaged.Log();
        EXPECT_NE(log.find("Folder read despite a failed checksum: " + folder), std::string::npos)
            << log;
        EXPECT_EQ(Counts(FoldersRead(damaged, "read-" + name)), expected) << Listed(expected);
    }
}

// Select && Split of a file whose root folder cannot be read ends as By Size and By Date do:
// the root is the top of every output, whichever folders are ticked, and is counted.
TEST_F(DamagedFolders, AnUnreadRootIsCountedWhicheverFoldersAreTicked) {
    const fs::path copy = Scratch / "root-zeroed.pst";
    test::CopyWithRangeZeroed(test::Fixture("200-recipients.pst"), copy, 22144, 62);
    const test::HarnessSplit damaged = RunSplit(copy, "folders", "--by folders");
    EXPECT_EQ(damaged.Status, 1) << damaged.Summary.dump();
    EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
    EXPECT_EQ(damaged.Summary["unread_folders"].get<int>(), 1);
    const std::string log = damaged.Log();
    EXPECT_NE(log.find("kept where the file lists it: Root/\r\n"), std::string::npos) << log;
}

// A bit flipped in the block id of a block's trailer, while the block's bytes and their
// checksum stay whole: the block would pass for another block, or for none, and what needs it
// would lose it (search folders below the root, Outbox) or take another block's data (an
// appointment's values, a contact's newer version). The file's block B-tree still lists the
// block at its place under its own id, so it is read as that block: the split writes what the
// undamaged file's split writes, every folder and every item with every part.
TEST_F(DamagedFolders, ABlockWhoseTrailerNamesAnotherIdIsReadWhereTheBlockTreePutsIt) {
    struct Case {
        std::string Sample;
        uint64_t Offset;
        unsigned Bit;
    };
    const Case cases[] = {
        {"200-recipients.pst", 22268, 1},         // the root folder's hierarchy table
        {"gopst-32-bit.pst", 50745, 2},           // an appointment's block (8-bit file)
        {"javalibpst-passworded.pst", 35065, 4},  // Outbox's own block
        {"contacts97-2002.pst", 62456, 2},        // a contact's live data block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sample);
        const std::string name = fs::path(c.Sample).stem().string();
        const fs::path copy = Scratch / c.Sample;
        ASSERT_TRUE(test::CopyWithBitFlipped(test::Fixture(c.Sample), copy, c.Offset, c.Bit));
        const test::HarnessSplit whole = RunSplit(test::Fixture(c.Sample), "whole-" + name);
        const test::HarnessSplit damaged = RunSplit(copy, name);
        ASSERT_TRUE(whole.Summary["completed"].get<bool>());
        EXPECT_TRUE(damaged.Summary["completed"].get<bool>()) << damaged.Summary.dump();
        EXPECT_EQ(damaged.Written(), whole.Written());
        const auto expected = Exported(whole, "whole-export-" + name);
        const auto found = Exported(damaged, "export-" + name);
        ASSERT_FALSE(expected.empty());
        for (const auto& [path, text] : expected) {
            const auto same = found.find(path);
            if (same == found.end()) {
                ADD_FAILURE() << "missing: " << path;
            } else {
                EXPECT_EQ(same->second, text) << path;
            }
        }
        EXPECT_EQ(found.size(), expected.size());
    }
}

// A bit flipped in a leaf page of the node B-tree changes the parent of the mail 0x206c04 of
// Sent Items to a node that is no folder: the page fails its checksum. It is the only copy of
// that entry, so it is read as it is; Sent Items' live contents table still lists the mail, so
// the mail stays there and the disagreement is named. The page is counted as a block read
// despite a failed checksum, each item it lists is named with the folder it placed it in, and
// the split does not say it completed.
TEST_F(DamagedFolders, ANodeTreePageThatFailsItsChecksumIsCountedAndWhatItListsNamed) {
    const std::string sample = "pst2john-97_outlook_pass12345.pst";
    const fs::path copy = Scratch / "flipped.pst";
    ASSERT_TRUE(test::CopyWithBitFlipped(test::Fixture(sample), copy, 33932, 2));
    const test::HarnessSplit whole = RunSplit(test::Fixture(sample), "whole");
    const test::HarnessSplit damaged = RunSplit(copy, "flipped");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>());
    EXPECT_EQ(damaged.Status, 1) << damaged.Summary.dump();
    EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
    EXPECT_EQ(damaged.Summary["checksum_failed_blocks"].get<int>(), 1);
    EXPECT_EQ(damaged.Summary["items_in_lost_and_found"].get<int>(), 0);
    EXPECT_EQ(damaged.Summary["items_not_as_listed"].get<int>(), 1);
    EXPECT_EQ(damaged.Written(), whole.Written());
    const std::string log = damaged.Log();
    EXPECT_NE(log.find("Item listed in folder Root/Top of Personal Folders/Sent Items/ by its "
                       "folder's contents table and in folder Root/Lost&Found/Lost&Found:80c6/ "
                       "by the node index: Lorem ipsum"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Node index page read despite a failed checksum, listing 11 entries"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Item placed by a node index page that failed its checksum, in folder "
                       "Root/Lost&Found/Lost&Found:80c6"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Blocks read despite a failed checksum:\t1"), std::string::npos) << log;
    // Everything else is where it was.
    std::map<std::string, std::size_t> expected = Counts(FoldersRead(whole, "whole-read"));
    std::map<std::string, std::size_t> read = Counts(FoldersRead(damaged, "flipped-read"));
    std::size_t moved = 0;
    for (auto& [folder, items] : read) {
        if (folder.find("Lost_Found") == std::string::npos) continue;
        moved += items;
        items = 0;
    }
    EXPECT_EQ(moved, 0u) << Listed(read);
    for (const auto& [folder, items] : expected) {
        const auto found = read.find(folder);
        ASSERT_NE(found, read.end()) << folder;
        EXPECT_EQ(items, found->second) << folder;
    }
}

}  // namespace
}  // namespace pelmora
