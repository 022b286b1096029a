// The scan-mode run on every sample file: folder paths and per-folder item counts against
// pffexport's folder tree and readpst's per-folder report, and the folder tree it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "scan/FolderExtraction.h"
#include "scan/ScannedFixture.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// The fixtures whose 8-bit texts are Japanese and name no code page of their own.
bool IsJapaneseAnsi(const fs::path& pst) {
    const auto name = pst.filename().string();
    return name == "contacts97-2002.pst" || name == "nonUnicodeCP932.pst";
}

test::ScannedFixture Scan(const fs::path& pst) {
    test::ScanSetup setup;
    setup.LegacyCodePage = IsJapaneseAnsi(pst) ? 932 : 1252;
    setup.WholeFileScan = true;
    return test::ScanFixture(pst, setup);
}

// The items of each folder whose node entry the file's live node B-tree holds (same node,
// parent and data block), and the number of the others.
struct LiveCounts {
    std::map<uint64_t, int> ByFolder;
    int InFreeSpace = 0;  // data block in space the allocation map marks free
    int StaleLive = 0;    // entry only in an old copy of a B-tree page, data block live
};
LiveCounts CountLiveItems(const fs::path& pst, const test::ScannedFixture& scanned) {
    const auto trees = test::ReadPstBTrees(pst);
    EXPECT_TRUE(trees.has_value());
    std::set<std::tuple<uint64_t, uint64_t, uint64_t>> live;
    if (trees) {
        for (const auto& node : trees->Nodes)
            live.emplace(node.NodeId, node.ParentId & 0xFFFFFFFFu, node.DataBlockId & ~uint64_t{1});
    }
    LiveCounts counts;
    for (const auto& item : scanned.CommonRows) {
        if (live.contains({item.Id, item.ParentId, item.C4Id & ~uint64_t{1}})) {
            ++counts.ByFolder[item.ParentId];
        } else if (item.InFreeSpace) {
            ++counts.InFreeSpace;
        } else {
            ++counts.StaleLive;
        }
    }
    return counts;
}

// Items the scan keeps that pffexport leaves out. Both readers meet these nodes but skip
// their type when exporting ("Skipped item ... of type: IPM.Post" in pffexport's verbose
// output, "skipped" in readpst's report). The scan keeps them: IPM.Post is a mail class, a
// free/busy message (IPM.Microsoft.ScheduleData.FreeBusy) goes to the message writer as every
// class no writer names, and the node lives in the folder, so a split must carry it over.
struct ExtraItems {
    const char* File;
    const char* Path;
    int Count;
};
constexpr ExtraItems kSkippedItems[] = {
    {"javalibpst-dist-list.pst", "Freebusy Data", 1},
    {"javalibpst-passworded.pst", "Freebusy Data", 1},
    {"pstreader-hughbe_Outlook.pst", "Freebusy Data", 1},
    {"pstsdk-test_ansi.pst", "Top of Personal Folders/Folder", 1},
    {"pstsdk-test_unicode.pst", "Top of Personal Folders", 1},
    {"pstsdk-test_unicode.pst", "Top of Personal Folders/Folder", 1},
};

// Node entries the whole-file scan finds beside the live tree, which pffexport does not read.
// The scan keeps every one (the program recovers what the file still holds):
// - older versions and deleted messages whose data lies in free space are kept with their
//   free-space mark, and the split writes them only when deleted items are included;
// - entries of stale copies of B-tree pages whose data block is still in use (messages moved
//   between folders) cannot be told from live ones without trusting the file's own tree, so
//   the message is also kept in the folder the stale entry names.
struct Surplus {
    const char* File;
    int InFreeSpace;
    int StaleLive;
};
constexpr Surplus kSurplus[] = {
    {"contacts97-2002.pst", 1, 0},
    {"javalibpst-dist-list.pst", 1, 0},
    {"processpst-four_nesting_levels.pst", 7, 0},
    {"pst2john-97_outlook_pass12345.pst", 0, 291},
    {"pstsdk-sample1.pst", 1, 0},
    {"pstsdk-sample2.pst", 1, 0},
    {"pstsdk-submessage.pst", 1, 0},
};

// Folders whose place differs from pffexport's. A folder has one row, however many entries
// of it the file holds, in the place its live entry gives; a search folder that only stale
// entries still hold is listed as well.
struct FolderDifference {
    const char* File;
    const char* Ours;    // path the scan gives, empty for none
    const char* Theirs;  // path pffexport gives, empty for none
};
constexpr FolderDifference kFolderDifferences[] = {
    {"pstsdk-submessage.pst",
     "Search Root/MS-OLK-BGPooledSearchFolderC3D5DFFAAEDC584492E0C105AC350B57", ""},
};

bool Installed(const char* tool) {
    return test::RunCommand(std::string("command -v ") + tool + " >/dev/null") == 0;
}

TEST(ScanModeFixtures, FolderPathsAndItemCountsAgreeWithPffexport) {
    ASSERT_TRUE(Installed("pffexport")) << "pffexport is missing: run scripts/install-deps.sh";
    for (const fs::path& pst : test::AllPstFixtures()) {
        SCOPED_TRACE(pst.filename().string());
        const auto scanned = Scan(pst);
        ASSERT_TRUE(scanned.Indexed);
        ASSERT_TRUE(scanned.TreeReady);

        auto expected = test::PffexportFolderCounts(pst, IsJapaneseAnsi(pst) ? "windows-932" : "");
        // pffexport's export folder is the unnamed root folder itself, which holds no items in
        // these files; the scan writes no row for a folder without a name.
        ASSERT_EQ(expected[""], 0);
        expected.erase("");
        for (const auto& extra : kSkippedItems) {
            if (pst.filename() == extra.File) expected[extra.Path] += extra.Count;
        }
        for (const auto& moved : kFolderDifferences) {
            if (pst.filename() != moved.File) continue;
            const int count = *moved.Theirs ? expected[moved.Theirs] : 0;
            if (*moved.Theirs) expected.erase(moved.Theirs);
            if (*moved.Ours) expected[moved.Ours] = count;
        }

        const LiveCounts live = CountLiveItems(pst, scanned);
        std::map<std::string, int> ours;
        for (const FolderRow& row : scanned.Folders) {
            ASSERT_EQ(row.FolderPath.rfind("Root/", 0), 0u) << row.FolderPath;
            EXPECT_EQ(row.Level, std::count(row.FolderPath.begin(), row.FolderPath.end(), '/'));
            const auto liveItems = live.ByFolder.find(row.Id);
            const int liveCount = liveItems == live.ByFolder.end() ? 0 : liveItems->second;
            EXPECT_GE(static_cast<int>(row.MssgCount), liveCount) << row.FolderPath;
            // Lost&Found is the scan's own; nothing of these files lands there.
            if (row.Id == kLostAndFoundId) {
                EXPECT_EQ(row.FolderPath, "Root/Lost&Found");
                EXPECT_EQ(row.MssgCount, 0u);
                continue;
            }
            ours[row.FolderPath.substr(5)] = liveCount;
        }
        EXPECT_EQ(ours, expected);

        Surplus surplus{"", 0, 0};
        for (const auto& known : kSurplus)
            if (pst.filename() == known.File) surplus = known;
        EXPECT_EQ(live.InFreeSpace, surplus.InFreeSpace);
        EXPECT_EQ(live.StaleLive, surplus.StaleLive);
    }
}

// readpst's report lines: "Folder" - N items done, M items skipped.
struct ReadpstCounts {
    int Done = 0;
    int Skipped = 0;
};
// A name may be reported more than once (a folder named as its store), and readpst's jobs print
// the lines in the order they finish: every line of a name is kept.
std::multimap<std::string, ReadpstCounts> ReadpstReport(const fs::path& pst) {
    const fs::path scratch = test::MakeScratchDir("pelmora-readpst");
    std::string output;
    test::RunCommand("readpst -D -r -o " + test::ShellQuote(scratch.string()) + " " +
                         test::ShellQuote(pst.string()) + " 2>/dev/null",
                     &output);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    static const std::regex kLine("\"(.*)\" - ([0-9]+) items done, ([0-9]+) items skipped\\.");
    std::multimap<std::string, ReadpstCounts> report;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, kLine)) {
            report.emplace(match[1], ReadpstCounts{std::stoi(match[2]), std::stoi(match[3])});
        }
    }
    return report;
}

// readpst reports per folder name the items it wrote and those it skipped; its skipped count
// mixes hidden (associated) items, which the scan drops by their class, with items it cannot
// write. So where it lists a folder without subfolders, the scan keeps every live item
// readpst wrote and no more than it met.
// The file is searched in pieces and the items are decoded ahead on several threads; however
// many threads there are, the run leaves the same index rows, tree, addresses and form events
// as one thread does. Pieces of 512 bytes spread every file over thousands of hand-overs.
TEST(ScanModeFixtures, ThreadsLeaveTheSameResultsAsOneThread) {
    auto folders = [](const test::ScannedFixture& s) {
        std::vector<std::tuple<uint64_t, uint64_t, std::string, std::string, uint32_t, int32_t,
                               ItemKind, uint64_t, bool>>
            rows;
        for (const FolderRow& r : s.Folders) {
            rows.emplace_back(r.Id, r.ParentId, r.FolderName, r.FolderPath, r.MssgCount, r.Level,
                              r.Type, r.C4Id, r.DeletedFolder);
        }
        return rows;
    };
    auto items = [](const test::ScannedFixture& s) {
        std::vector<std::tuple<uint64_t, uint64_t, uint64_t, bool>> rows;
        for (const test::ScannedItem& r : s.CommonRows) {
            rows.emplace_back(r.Id, r.ParentId, r.C4Id, r.InFreeSpace);
        }
        return rows;
    };
    auto tree = [](const test::ScannedFixture& s) {
        std::vector<std::tuple<std::string, int, uint64_t, int>> rows;
        for (const HeadlessTreeRow& r : s.Tree) {
            rows.emplace_back(r.Label, r.Image, r.FolderId, r.StateImage);
        }
        return rows;
    };
    std::size_t itemRows = 0;
    for (const fs::path& pst : test::AllPstFixtures()) {
        SCOPED_TRACE(pst.filename().string());
        test::ScanSetup one;
        one.WholeFileScan = true;
        one.FolderSplit = false;  // collect the addresses too
        one.ChunkBytes = 512;
        one.Threads = 1;
        test::ScanSetup many = one;
        many.Threads = 4;
        const auto expected = test::ScanFixture(pst, one);
        const auto got = test::ScanFixture(pst, many);
        ASSERT_TRUE(expected.Indexed && got.Indexed);
        itemRows += expected.CommonRows.size();
        EXPECT_EQ(folders(got), folders(expected));
        EXPECT_EQ(items(got), items(expected));
        EXPECT_EQ(got.Addresses, expected.Addresses);
        EXPECT_EQ(tree(got), tree(expected));
        EXPECT_EQ(got.Events, expected.Events);
    }
    EXPECT_GT(itemRows, 500u);
}

TEST(ScanModeFixtures, ItemCountsLieWithinReadpstReport) {
    ASSERT_TRUE(Installed("readpst")) << "readpst is missing: run scripts/install-deps.sh";
    int compared = 0;
    for (const fs::path& pst : test::AllPstFixtures()) {
        if (IsJapaneseAnsi(pst)) continue;  // readpst names these folders in another code page
        SCOPED_TRACE(pst.filename().string());
        const auto scanned = Scan(pst);
        const auto live = CountLiveItems(pst, scanned);
        const auto report = ReadpstReport(pst);
        std::map<std::string, int> names;
        std::set<uint64_t> parents;
        for (const FolderRow& row : scanned.Folders) {
            ++names[row.FolderName];
            parents.insert(row.ParentId);
        }
        for (const FolderRow& row : scanned.Folders) {
            const auto [first, last] = report.equal_range(row.FolderName);
            if (first == last || names[row.FolderName] != 1 || parents.contains(row.Id)) continue;
            // readpst counts a subfolder among its parent's items; the parent of a folder the
            // scan places elsewhere still has it there.
            const bool lostChild = std::ranges::any_of(kFolderDifferences, [&](const auto& moved) {
                const std::string theirs = moved.Theirs;
                return pst.filename() == moved.File &&
                       theirs.substr(0, theirs.rfind('/')) == row.FolderPath.substr(5);
            });
            if (lostChild) continue;
            SCOPED_TRACE(row.FolderPath);
            const auto items = live.ByFolder.find(row.Id);
            const int count = items == live.ByFolder.end() ? 0 : items->second;
            // Where readpst gives the name several lines, one of them is this folder's.
            std::string lines;
            bool within = false;
            for (auto listed = first; listed != last; ++listed) {
                const ReadpstCounts& counts = listed->second;
                within = within || (count >= counts.Done && count <= counts.Done + counts.Skipped);
                lines += " " + std::to_string(counts.Done) + "+" + std::to_string(counts.Skipped);
            }
            EXPECT_TRUE(within) << count << " items; readpst done+skipped:" << lines;
            ++compared;
        }
    }
    EXPECT_GT(compared, 10);
}

TEST(ScanModeFixtures, FolderTreeShowsEveryFolderWithIconLabelAndRecord) {
    const auto scanned = Scan(test::Fixture("javalibpst-dist-list.pst"));
    ASSERT_TRUE(scanned.TreeReady);
    ASSERT_FALSE(scanned.Tree.empty());
    const HeadlessTreeRow& root = scanned.Tree.front();
    EXPECT_EQ(root.Label, "Root Item");
    ASSERT_EQ(scanned.Tree.size(), scanned.Folders.size() + 1);

    std::map<std::string, HeadlessTreeRow> byLabel;
    for (std::size_t i = 1; i < scanned.Tree.size(); ++i) {
        const HeadlessTreeRow& row = scanned.Tree[i];
        EXPECT_EQ(row.StateImage, 2) << row.Label;
        const auto record = scanned.TreeItemMap.find(row.FolderId);
        ASSERT_NE(record, scanned.TreeItemMap.end()) << row.Label;
        EXPECT_EQ(record->second.Item, row.Item);
        byLabel[row.Label] = row;
    }
    const TreeItemHandle top = byLabel.at("Top of Personal Folders").Item;
    struct Expected {
        const char* Label;
        int Image;
        bool UnderTop;
    };
    // The calendar's appointment is counted once, though an older version of it lies in free
    // space.
    const Expected expected[] = {
        {"Inbox", 0, true},         {"Outbox", 1, true},
        {"Sent Items", 2, true},    {"Deleted Items", 3, true},
        {"Drafts", 4, true},        {"Calendar (1)", 5, true},
        {"Contacts (2)", 6, true},  {"Journal", 7, true},
        {"Notes", 8, true},         {"Tasks", 9, true},
        {"Junk E-mail", 10, true},  {"Lost&Found", 10, false},
        {"Search Root", 10, false}, {"Top of Personal Folders", 10, false},
    };
    for (const auto& folder : expected) {
        SCOPED_TRACE(folder.Label);
        const auto found = byLabel.find(folder.Label);
        ASSERT_NE(found, byLabel.end());
        EXPECT_EQ(found->second.Image, folder.Image);
        EXPECT_EQ(found->second.Parent, folder.UnderTop ? top : root.Item);
    }
    // Each new folder is shown and selected through the frame, after the tree was reset.
    const auto& events = scanned.Events;
    const auto reset = std::ranges::find(events, "message 1025 0");
    ASSERT_NE(reset, events.end());
    EXPECT_EQ(std::count_if(reset, events.end(),
                            [](const std::string& e) { return e.rfind("message 1027 ", 0) == 0; }),
              static_cast<long>(scanned.Folders.size()));
    EXPECT_NE(std::ranges::find(events, "message 3033 0"), events.end());
}

TEST(ScanModeFixtures, MailAddressesOfEveryLayoutAreCollected) {
    struct Case {
        const char* File;
        const char* Address;
    };
    const Case cases[] = {
        {"200-recipients.pst", "xmailuser200@xmailserver.test"},  // Unicode, recipient rows
        {"nonUnicodeCP932.pst", "xmailuser2@xmailserver.test"},   // ANSI
        {"processpst-four_nesting_levels.pst", "john doe"},       // display names only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        test::ScanSetup setup;
        setup.FolderSplit = false;
        const auto scanned = test::ScanFixture(test::Fixture(c.File), setup);
        EXPECT_TRUE(scanned.Addresses.contains(c.Address));
        for (const auto& [address, value] : scanned.Addresses) {
            EXPECT_EQ(address, value);
            EXPECT_FALSE(address.empty());
            EXPECT_TRUE(
                std::ranges::none_of(address, [](char ch) { return ch >= 'A' && ch <= 'Z'; }));
        }
    }
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// `pelmora-harness scan FILE --index DB` prints every folder row, then the summary, and leaves
// an index at DB that holds the rows it printed.
TEST(HarnessScan, PrintsTheFolderRowsAndLeavesTheIndex) {
    const auto scratch = test::MakeScratchDir("pelmora-harness-scan");
    const auto db = scratch / "index.db";
    std::string output;
    ASSERT_EQ(
        test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " scan " +
                             test::ShellQuote(test::Fixture("javalibpst-dist-list.pst").string()) +
                             " --index " + test::ShellQuote(db.string()),
                         &output),
        0);
    std::vector<nlohmann::json> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_GE(lines.size(), 2u);
    const auto& summary = lines.back();
    EXPECT_EQ(summary["folders"].get<std::size_t>(), lines.size() - 1);
    // The free/busy message of "Freebusy Data" is one of them.
    EXPECT_EQ(summary["items"], 5);
    EXPECT_TRUE(summary["addresses"].is_array());
    bool calendar = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        for (const char* key :
             {"id", "parent", "name", "path", "level", "type", "count", "deleted"})
            EXPECT_TRUE(lines[i].contains(key)) << key;
        if (lines[i]["path"] == "Root/Top of Personal Folders/Calendar") {
            calendar = true;
            // Its appointment, counted once beside the older version of it in free space.
            EXPECT_EQ(lines[i]["count"], 1);
            EXPECT_EQ(lines[i]["type"], 2);
            EXPECT_EQ(lines[i]["level"], 2);
        }
    }
    EXPECT_TRUE(calendar);
    ScanIndexDb index;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &index.Handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(index.ScalarInt("SELECT COUNT(*) FROM FOLDER;"), lines.size() - 1);
    EXPECT_EQ(index.ScalarInt("SELECT FileScanComplete FROM FILE_SCAN_STATUS;"), 1u);
    index.Close();
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace pelmora
