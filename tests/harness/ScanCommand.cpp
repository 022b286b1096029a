// scan FILE --index DB [--chunk BYTES] [--threads N]: detects the layout, scans FILE into a new
// scratch index headless, runs the scan-mode run on it and leaves the index at DB. Prints the
// folder rows and a summary line (see ScanModeOutput.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/HarnessCommands.h"
#include "harness/ScanModeOutput.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace pelmora::harness {
int ScanCommand(const Arguments& args) {
    namespace fs = std::filesystem;
    std::string source, index;
    ScanOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--index" && i + 1 < args.size()) {
            index = args[++i];
        } else if (args[i] == "--chunk" && i + 1 < args.size()) {
            options.ChunkBytes = std::strtoull(args[++i].c_str(), nullptr, 10);
        } else if (args[i] == "--threads" && i + 1 < args.size()) {
            options.Threads = static_cast<unsigned>(std::strtoul(args[++i].c_str(), nullptr, 10));
        } else if (source.empty()) {
            source = args[i];
        } else {
            return UsageError("scan");
        }
    }
    if (source.empty() || index.empty()) return UsageError("scan");

    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Job.SourcePstPath = frame.Job.ScanPstPath = source;
    frame.Job.SourceBaseName = fs::path(source).stem().string();
    frame.Run.ScanMode = true;
    // The index is made beside DB and moved there once complete.
    std::string folder = (fs::absolute(index).parent_path() / ".pelmora-scan-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a folder beside %s\n", index.c_str());
        return 1;
    }
    frame.IndexTempFolder = folder;
    int status = 1;
    if (DetectPstFormat(frame, source) == 0) {
        std::printf("%s\n", nlohmann::json({{"error", "not a PST"}}).dump().c_str());
    } else if (!ScanPstIndex(frame, source, options)) {
        for (const std::string& event : ui.Events()) {
            if (event.rfind("ask", 0) == 0) std::fprintf(stderr, "%s\n", event.c_str());
        }
    } else if ((status = RunScanModeAndPrint(frame)) == 0) {
        std::error_code error;
        fs::rename(ScanIndexDb::DiskPathOf(frame.Scan.IndexPath), index, error);
        if (error) {
            std::fprintf(stderr, "cannot move the index to %s\n", index.c_str());
            status = 1;
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}

}  // namespace pelmora::harness
