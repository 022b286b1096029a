// folders FILE [--index DB]: indexes FILE from its own B-trees, runs the scan-mode run headless
// and prints the folder rows it extracted (see ScanModeOutput.h); with --index the scratch
// index is left at DB.
#include <cstdio>
#include <filesystem>

#include "harness/HarnessCommands.h"
#include "harness/ScanModeOutput.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora::harness {

int FoldersCommand(const Arguments& arguments) {
    namespace fs = std::filesystem;
    // source is the one positional argument. keepAt is the DB given with --index; when it is
    // empty, the index is deleted along with the scratch folder.
    std::string source, keepAt;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A trailing --index with no value falls through and is taken as the source path.
        if (arguments[i] == "--index" && i + 1 < arguments.size()) {
            keepAt = arguments[++i];
        } else if (source.empty()) {
            source = arguments[i];
        } else {
            // A second positional argument clears source, so the usage error below is returned.
            source.clear();
            break;
        }
    }
    if (source.empty()) {
        return UsageError("folders");
    }
    const fs::path scratch = test::MakeScratchDir("pelmora-folders");
    // The status stays 1 unless the scan-mode run reports success.
    int status = 1;
    {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        frame.Job.SourcePstPath = source;
        bool filled = false;
        {
            PstSplitEngine filler;
            filled = test::FillIndexFromBTrees(source, frame, filler);
            ScanIndexOf(frame).Close();
        }
        if (!filled) {
            std::printf("{\"error\":\"not a PST\"}\n");
        } else {
            status = RunScanModeAndPrint(frame);
            // The index is kept only when the run succeeded and --index was given.
            if (status == 0 && !keepAt.empty()) {
                std::error_code error;
                // The error_code form reports a failed rename, for example to another file system,
                // as status 1 instead of throwing.
                fs::rename(ScanIndexDb::DiskPathOf(frame.Scan.IndexPath), keepAt, error);
                if (error) {
                    std::fprintf(stderr, "cannot move the index to %s\n", keepAt.c_str());
                    status = 1;
                }
            }
        }
    }
    // Cleanup errors are ignored so that they never change the status already decided.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return status;
}

}  // namespace pelmora::harness
