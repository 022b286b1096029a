// The scan-mode run on every sample file: folder paths and per-folder item counts against
// pffexport's folder tree and readpst's per-folder report, and the folder tree it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "scan/FolderExtraction.h"
#include "scan/ScannedFixture.h"
#include "support/Fixtures.h"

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
    return test::ScanFixture(pst, setup);
}

// Items the scan keeps that pffexport leaves out. Both readers meet these nodes but skip
// their type when exporting ("Skipped item ... of type: IPM.Post" in pffexport's verbose
// output, "skipped" in readpst's report). The scan keeps them: IPM.Post is a mail class and
// the node lives in the folder, so a split must carry it over.
struct ExtraItems {
    const char* File;
    const char* Path;
    int Count;
};
constexpr ExtraItems kPostItems[] = {
    {"pstsdk-test_ansi.pst", "Top of Personal Folders/Folder", 1},
    {"pstsdk-test_unicode.pst", "Top of Personal Folders", 1},
    {"pstsdk-test_unicode.pst", "Top of Personal Folders/Folder", 1},
};

bool Installed(const char* tool) {
    return test::RunCommand(std::string("command -v ") + tool + " >/dev/null") == 0;
}

TEST(ScanModeFixtures, FolderPathsAndItemCountsAgreeWithPffexport) {
    if (!Installed("pffexport")) GTEST_SKIP() << "pffexport is not installed";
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
        for (const auto& extra : kPostItems) {
            if (pst.filename() == extra.File) expected[extra.Path] += extra.Count;
        }

        std::map<std::string, int> ours;
        uint32_t total = 0;
        for (const FolderRow& row : scanned.Folders) {
            total += row.MssgCount;
            ASSERT_EQ(row.FolderPath.rfind("Root/", 0), 0u) << row.FolderPath;
            EXPECT_EQ(row.Level, std::count(row.FolderPath.begin(), row.FolderPath.end(), '/'));
            // Lost&Found is the scan's own; nothing of these files lands there.
            if (row.Id == kLostAndFoundId) {
                EXPECT_EQ(row.FolderPath, "Root/Lost&Found");
                EXPECT_EQ(row.MssgCount, 0u);
                continue;
            }
            ours[row.FolderPath.substr(5)] = static_cast<int>(row.MssgCount);
        }
        EXPECT_EQ(ours, expected);
        EXPECT_EQ(total, scanned.Items);
    }
}

// readpst's report lines: "Folder" - N items done, M items skipped.
struct ReadpstCounts {
    int Done = 0;
    int Skipped = 0;
};
std::map<std::string, ReadpstCounts> ReadpstReport(const fs::path& pst) {
    const fs::path scratch = test::MakeScratchDir("pelmora-readpst");
    std::string output;
    test::RunCommand("readpst -D -r -o " + test::ShellQuote(scratch.string()) + " " +
                         test::ShellQuote(pst.string()) + " 2>/dev/null",
                     &output);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    static const std::regex kLine("\"(.*)\" - ([0-9]+) items done, ([0-9]+) items skipped\\.");
    std::map<std::string, ReadpstCounts> report;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, kLine)) {
            report[match[1]] = {std::stoi(match[2]), std::stoi(match[3])};
        }
    }
    return report;
}

// readpst reports per folder name the items it wrote and those it skipped; its skipped count
// mixes hidden (associated) items, which the scan drops by their class, with items it cannot
// write. So where it lists a folder without subfolders, the scan keeps every item readpst
// wrote and no more than it met.
TEST(ScanModeFixtures, ItemCountsLieWithinReadpstReport) {
    if (!Installed("readpst")) GTEST_SKIP() << "readpst is not installed";
    int compared = 0;
    for (const fs::path& pst : test::AllPstFixtures()) {
        if (IsJapaneseAnsi(pst)) continue;  // readpst names these folders in another code page
        SCOPED_TRACE(pst.filename().string());
        const auto scanned = Scan(pst);
        const auto report = ReadpstReport(pst);
        std::map<std::string, int> names;
        std::set<uint64_t> parents;
        for (const FolderRow& row : scanned.Folders) {
            ++names[row.FolderName];
            parents.insert(row.ParentId);
        }
        for (const FolderRow& row : scanned.Folders) {
            const auto listed = report.find(row.FolderName);
            if (listed == report.end() || names[row.FolderName] != 1 || parents.contains(row.Id))
                continue;
            SCOPED_TRACE(row.FolderPath);
            EXPECT_GE(static_cast<int>(row.MssgCount), listed->second.Done);
            EXPECT_LE(static_cast<int>(row.MssgCount), listed->second.Done + listed->second.Skipped);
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
    const Expected expected[] = {
        {"Inbox", 0, true},         {"Outbox", 1, true},         {"Sent Items", 2, true},
        {"Deleted Items", 3, true}, {"Drafts", 4, true},         {"Calendar (1)", 5, true},
        {"Contacts (2)", 6, true},  {"Journal", 7, true},        {"Notes", 8, true},
        {"Tasks", 9, true},         {"Junk E-mail", 10, true},   {"Lost&Found", 10, false},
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
        {"200-recipients.pst", "xmailuser200@xmailserver.test"},    // Unicode, recipient rows
        {"nonUnicodeCP932.pst", "xmailuser2@xmailserver.test"},     // ANSI
        {"processpst-four_nesting_levels.pst", "john doe"},         // display names only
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
            EXPECT_TRUE(std::ranges::none_of(address, [](char ch) { return ch >= 'A' && ch <= 'Z'; }));
        }
    }
}

}  // namespace
}  // namespace pelmora
