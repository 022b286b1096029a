#include "harness/ScanModeOutput.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace pelmora::harness {

int RunScanModeAndPrint(CMainFrame& frame) {
    frame.Run.ScanMode = true;
    {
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
        std::printf("%s\n",
                    line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    }
    nlohmann::json addresses = nlohmann::json::array();
    for (const auto& [address, value] : frame.Scan.ScannedMailIds) addresses.push_back(address);
    const nlohmann::json summary = {
        {"folders", rows->size()},
        {"items", index.ScalarInt("SELECT COUNT(*) FROM COMMON;")},
        {"addresses", addresses},
        {"format", static_cast<int32_t>(frame.Scan.PstFormat)},
        {"pages4k", frame.Scan.Uses4kPages},
        {"crypt", frame.Scan.CryptMethod},
        {"nodes", index.ScalarInt("SELECT COUNT(*) FROM ID1;")},
        {"blocks", index.ScalarInt("SELECT COUNT(*) FROM ID2;")},
        {"combined", index.ScalarInt("SELECT COUNT(*) FROM COMBINED;")},
    };
    std::printf("%s\n",
                summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    index.Close();
    return 0;
}

}  // namespace pelmora::harness
