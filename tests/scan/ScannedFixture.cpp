/*
 * Runs a fixture through indexing and the scan-mode run in a headless frame, then reads back what
 * the run left behind; it also turns pffexport's exported folder tree into item counts per folder.
 * ScanFixture fills the index either with the whole-file scanner after layout detection or from
 * the file's own B-trees. It then closes the index, runs the engine's scan the requested number of
 * times, and reopens the index to read folder rows, COMMON rows and the scan status. Both
 * functions work in a scratch folder that is removed, errors ignored, before they return.
 */
#include "scan/ScannedFixture.h"

#include <regex>

#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora::test {

namespace fs = std::filesystem;

ScannedFixture ScanFixture(const fs::path& pst, const ScanSetup& setup) {
    ScannedFixture scanned;
    const fs::path scratch = MakeScratchDir("pelmora-scanned");
    {
        HeadlessUiPort plainUi;
        // A port the test supplies outlives this call, so the test can read it afterwards.
        HeadlessUiPort& ui = setup.Ui ? *setup.Ui : plainUi;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        frame.Job.SourcePstPath = pst.string();
        frame.LegacyCodePage = setup.LegacyCodePage;
        frame.Job.Mode = setup.FolderSplit ? SplitMode::Folders : SplitMode::MailId;
        frame.Run.ScanMode = true;
        if (setup.WholeFileScan) {
            frame.Job.ScanPstPath = pst.string();
            frame.Job.SourceBaseName = pst.stem().string();
            ScanOptions options;
            options.Threads = setup.Threads;
            options.ChunkBytes = setup.ChunkBytes;
            // A zero from layout detection skips the whole-file scan and leaves Indexed false.
            scanned.Indexed = DetectPstFormat(frame, pst.string()) != 0 &&
                              ScanPstIndex(frame, pst.string(), options);
            if (scanned.Indexed && setup.Prepare)
                ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
        } else {
            PstSplitEngine filler;
            scanned.Indexed = FillIndexFromBTrees(pst, frame, filler);
        }
        if (scanned.Indexed && setup.Prepare) setup.Prepare(ScanIndexOf(frame));
        ScanIndexOf(frame).Close();
        if (scanned.Indexed) {
            PstSplitEngine engine;
            // An absent thread count passes 0.
            engine.Extraction.ExtractionThreads = setup.Threads.value_or(0);
            // Taken before setup.Frame and the runs, so the index reopened below is the one filled
            // above.
            const std::string indexPath = frame.Scan.IndexPath;
            if (setup.Frame) setup.Frame(frame);
            // With Runs at zero or below no run happens, and RunEnded is read from the untouched
            // frame.
            for (int run = 0; run < setup.Runs; ++run) engine.ScanPstFile(frame);
            scanned.RunEnded = frame.Run.RunEnded;
            scanned.IndexOpenAfterRun = ScanIndexOf(frame).IsOpen();
            scanned.TreeItemMap = frame.Scan.TreeItemMap;
            scanned.TreeReady = frame.Scan.FolderTreeReady;
            ScanIndexOf(frame).OpenOrCreate(indexPath);
            // Folders stays empty when the rows cannot be read.
            if (auto rows = ScanIndexOf(frame).ReadFolderRows(FolderRowOrder::ByLevelThenId)) {
                scanned.Folders = std::move(*rows);
            }
            scanned.Items =
                ScanIndexOf(frame).ScalarInt("SELECT COUNT(*) FROM COMMON;").value_or(0);
            int result = SQLITE_OK;
            if (StatementPtr rows =
                    PrepareStatement(ScanIndexOf(frame).Handle,
                                     "SELECT Id, ParentId, C4Id, C4IdIsDel FROM COMMON;", result)) {
                while (sqlite3_step(rows.get()) == SQLITE_ROW) {
                    // A nonzero C4IdIsDel becomes InFreeSpace; a failed prepare leaves CommonRows
                    // empty.
                    scanned.CommonRows.push_back(
                        {ColumnU64(rows.get(), 0), ColumnU64(rows.get(), 1),
                         ColumnU64(rows.get(), 2), sqlite3_column_int(rows.get(), 3) != 0});
                }
            }
            scanned.ScanComplete = ScanIndexOf(frame)
                                       .ScalarInt("SELECT FileScanComplete FROM FILE_SCAN_STATUS;")
                                       .value_or(0);
            ScanIndexOf(frame).Close();
            scanned.Addresses = frame.Scan.ScannedMailIds;
        }
        // Taken even when indexing failed, so a test still sees what the port was shown.
        scanned.Tree = ui.TreeRows();
        scanned.Events = ui.Events();
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return scanned;
}

std::map<std::string, int> PffexportFolderCounts(const fs::path& pst, const std::string& codePage) {
    // A directory named by an item kind and five digits, such as "Message00042", is one exported
    // item; any other directory is a subfolder.
    static const std::regex kItemDir(
        "(Message|Contact|Appointment|Task|DistributionList|Activity|Note|Meeting)[0-9]{5}");
    const fs::path scratch = MakeScratchDir("pelmora-pffexport");
    std::string command = "pffexport -q -f all ";
    if (!codePage.empty()) command += "-c " + codePage + " ";
    command += "-t " + ShellQuote((scratch / "out").string()) + " " + ShellQuote(pst.string()) +
               " >/dev/null 2>&1";
    RunCommand(command);

    std::map<std::string, int> counts;
    const fs::path root = scratch / "out.export";
    // Depth-first walk with an explicit stack. Each directory is paired with its path below the
    // root: "" for out.export itself, "Inbox/Sub" for out.export/Inbox/Sub.
    std::vector<std::pair<fs::path, std::string>> pending = {{root, ""}};
    while (!pending.empty()) {
        auto [dir, path] = pending.back();
        pending.pop_back();
        int items = 0;
        std::error_code error;
        // The error overload makes a missing or unreadable directory, such as when pffexport
        // failed, count zero items instead of throwing.
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            if (!entry.is_directory()) continue;
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, kItemDir)) {
                ++items;
            } else {
                pending.emplace_back(entry.path(), path.empty() ? name : path + "/" + name);
            }
        }
        // Every visited folder gets an entry, even one with no items, so the root always appears
        // as "".
        counts[path] = items;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return counts;
}

}  // namespace pelmora::test
