/*
 * Runs a scan-only pass of the split engine on the frame, then reopens the scan index and prints
 * each folder row as one JSON line, ordered by level then id. A last line holds the summary: the
 * folder count, the addresses the scan collected, the detected layout and the row counts of four
 * index tables. Any failure writes to stderr and returns 1.
 */
#include "harness/ScanModeOutput.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace pelmora::harness {

int RunScanModeAndPrint(CMainFrame& frame) {
    frame.Run.ScanMode = true;
    {
        // The engine lives only in this block, so it is gone before the index is reopened.
        PstSplitEngine engine;
        engine.ScanPstFile(frame);
    }
    if (!frame.Scan.FolderTreeReady) {
        std::fprintf(stderr, "the scan-mode run did not finish\n");
        return 1;
    }
    ScanIndexDb& index = ScanIndexOf(frame);
    index.OpenOrCreate(frame.Scan.IndexPath);
    const auto rows = index.ReadFolderRows(FolderRowOrder::ByLevelThenId);
    if (!rows) {
        std::fprintf(stderr, "cannot read FOLDER: %s\n", index.LastError.c_str());
        return 1;
    }
    for (const FolderRow& row : *rows) {
        const nlohmann::json line = {
            {"id", row.Id},           {"parent", row.ParentId},
            {"name", row.FolderName}, {"path", row.FolderPath},
            {"level", row.Level},     {"type", static_cast<uint32_t>(row.Type)},
            {"count", row.MssgCount}, {"deleted", row.DeletedFolder},
        };
        // The replace handler puts a substitute character in place of invalid UTF-8 in a name or
        // path instead of throwing.
        std::printf("%s\n",
                    line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    }
    nlohmann::json addresses = nlohmann::json::array();
    // Only the keys of ScannedMailIds are printed; their values are dropped.
    for (const auto& [address, value] : frame.Scan.ScannedMailIds) addresses.push_back(address);
    nlohmann::json summary = {
        {"folders", rows->size()},
        {"addresses", addresses},
        {"format", static_cast<int32_t>(frame.Scan.PstFormat)},
        {"pages4k", frame.Scan.Uses4kPages},
        {"crypt", frame.Scan.CryptMethod},
    };
    for (const auto& [name, table] :
         {std::pair{"items", "COMMON"}, std::pair{"nodes", "ID1"}, std::pair{"blocks", "ID2"},
          std::pair{"combined", "COMBINED"}}) {
        const std::optional<uint32_t> count =
            index.ScalarInt(std::string("SELECT COUNT(*) FROM ") + table + ";");
        // A failed count returns after the folder lines were already printed, so no summary line
        // follows them.
        if (!count) {
            std::fprintf(stderr, "cannot count %s: %s\n", table, index.LastError.c_str());
            return 1;
        }
        summary[name] = *count;
    }
    std::printf("%s\n",
                summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    index.Close();
    return 0;
}

}  // namespace pelmora::harness
