// The whole pipeline on every sample file: layout detection, the whole-file index scan and the
// scan-mode run, compared per folder with pffexport's folder tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "app/HeadlessUiPort.h"
#include "app/MainFrame.h"
#include "scan/FolderExtraction.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanPstIndex.h"
#include "scan/ScannedFixture.h"
#include "split/PstSplitEngine.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

bool IsJapaneseAnsi(const fs::path& pst) {
    const auto name = pst.filename().string();
    return name == "contacts97-2002.pst" || name == "nonUnicodeCP932.pst";
}

struct FolderCounts {
    std::map<std::string, int> All;    // path below the root -> items
    std::map<std::string, int> Stale;  // of those, items only old tree pages name
};

FolderCounts ScanWholeFile(const fs::path& pst) {
    FolderCounts counts;
    const fs::path scratch = test::MakeScratchDir("pelmora-whole");
    const auto trees = test::ReadPstBTrees(pst);
    EXPECT_TRUE(trees);
    // Node entries of the file's own tree: node id, data block id, parent.
    std::set<std::tuple<uint64_t, uint64_t, uint64_t>> liveNodes;
    if (trees) {
        for (const auto& node : trees->Nodes) {
            liveNodes.insert({node.NodeId, node.DataBlockId, node.ParentId});
        }
    }
    {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        frame.SourcePstPath = pst.string();
        frame.FolderSplit = 1;
        frame.ScanMode = 1;
        EXPECT_NE(DetectPstFormat(frame, pst), 0);
        EXPECT_TRUE(ScanPstIndex(frame, pst));
        PstSplitEngine engine;
        engine.LegacyCodePage = IsJapaneseAnsi(pst) ? 932 : 1252;
        engine.ScanPstFile(frame);
        EXPECT_EQ(frame.FolderTreeReady, 1);
        ScanIndexDb& index = frame.ScanIndex;
        index.OpenOrCreate(frame.IndexPath);
        std::map<uint64_t, std::string> paths;
        if (auto rows = index.ReadFolderRows(FolderRowOrder::ById)) {
            for (const FolderRow& row : *rows) {
                if (row.Id == kLostAndFoundId) continue;
                paths[row.Id] = row.FolderPath.substr(5);
                counts.All[paths[row.Id]] = static_cast<int>(row.MssgCount);
            }
        }
        int result = SQLITE_OK;
        StatementPtr items =
            PrepareStatement(index.Handle, "SELECT Id, ParentId, C4Id FROM COMMON;", result);
        while (items && sqlite3_step(items.get()) == SQLITE_ROW) {
            if (!liveNodes.contains({ColumnU64(items.get(), 0), ColumnU64(items.get(), 2),
                                     ColumnU64(items.get(), 1)})) {
                ++counts.Stale[paths[ColumnU64(items.get(), 1)]];
            }
        }
        index.Close();
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return counts;
}

// Where the whole-file scan and pffexport (which follows the file's own trees) part ways:
//  - the scan keeps the node entries it finds in old copies of node B-tree pages: items deleted
//    or moved since, and older versions of items. They are the deleted items the program
//    recovers (CMainFrame::IncludeDeletedItems), so each folder holds pffexport's items plus
//    the items that only old tree pages name;
//  - IPM.Post items, which pffexport skips and the scan keeps as mails;
//  - of the versions of one folder, the one met last in the file gives its place, so a folder
//    moved after an older copy of its entry was written stays where that copy puts it.
struct Difference {
    const char* File;
    const char* Theirs;  // pffexport's path, or "" for a folder only the scan shows
    const char* Ours;
    int Items;  // items the scan keeps there besides the two rules above
};
constexpr Difference kDifferences[] = {
    {"pstsdk-test_ansi.pst", "Top of Personal Folders/Folder", "Top of Personal Folders/Folder", 1},
    {"pstsdk-test_unicode.pst", "Top of Personal Folders", "Top of Personal Folders", 1},
    {"pstsdk-test_unicode.pst", "Top of Personal Folders/Folder", "Top of Personal Folders/Folder",
     1},
    {"contacts.pst", "Outlook データ ファイルのトップ/削除済みアイテム/Contacts Dedicated",
     "Outlook データ ファイルのトップ/Contacts Dedicated", 0},
    {"pstsdk-submessage.pst", "",
     "Search Root/MS-OLK-BGPooledSearchFolderC3D5DFFAAEDC584492E0C105AC350B57", 0},
};

TEST(WholeFileScanMode, FoldersAndCountsAgreeWithPffexport) {
    if (test::RunCommand("command -v pffexport >/dev/null") != 0) GTEST_SKIP();
    int staleSeen = 0;
    for (const fs::path& pst : test::AllPstFixtures()) {
        SCOPED_TRACE(pst.filename().string());
        const FolderCounts ours = ScanWholeFile(pst);
        auto expected = test::PffexportFolderCounts(pst, IsJapaneseAnsi(pst) ? "windows-932" : "");
        expected.erase("");  // the unnamed root folder, which holds nothing here
        std::map<std::string, int> extra;
        for (const Difference& d : kDifferences) {
            if (pst.filename() != d.File) continue;
            if (d.Theirs[0] != '\0' && std::string(d.Theirs) != d.Ours) {
                expected[d.Ours] = expected[d.Theirs];
                expected.erase(d.Theirs);
            }
            if (d.Theirs[0] == '\0') expected[d.Ours] = 0;
            extra[d.Ours] += d.Items;
        }
        std::map<std::string, int> recovered;
        for (const auto& [path, count] : ours.All) {
            const int stale = ours.Stale.contains(path) ? ours.Stale.at(path) : 0;
            staleSeen += stale;
            recovered[path] = count - stale - (extra.contains(path) ? extra[path] : 0);
        }
        EXPECT_EQ(recovered, expected);
    }
    EXPECT_GT(staleSeen, 200);  // the rule above is exercised, not only stated
}

}  // namespace
}  // namespace pelmora
