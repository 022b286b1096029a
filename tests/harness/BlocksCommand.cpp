// blocks FILE: every block of FILE that the reader can read, as one JSON object per line with
// its id, offset, stored size and the SHA-256 of the bytes the reader returns.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "harness/HarnessCommands.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"
#include "support/Sha256.h"

namespace pelmora::harness {

int BlocksCommand(const Arguments& arguments) {
    if (arguments.size() != 1) {
        return UsageError("blocks");
    }
    const std::filesystem::path pst = arguments[0];
    // The block list read straight from the file's B-trees drives the loop below; an empty result
    // means the file could not be read as a PST.
    const auto trees = test::ReadPstBTrees(pst);
    if (!trees) {
        std::fprintf(stderr, "not a readable PST: %s\n", pst.c_str());
        return 1;
    }
    // The scratch folder holds the index database that the fill writes, and it is removed once the
    // command is done.
    const std::filesystem::path scratch = test::MakeScratchDir("pelmora-blocks");
    int status = 0;
    {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        PstSplitEngine engine;
        // The engine reads blocks only after the index has been filled from the same file's
        // B-trees.
        if (!test::FillIndexFromBTrees(pst, frame, engine)) {
            std::fprintf(stderr, "could not index %s\n", pst.c_str());
            status = 1;
        } else {
            for (const BlockRef& block : trees->Blocks) {
                const std::vector<uint8_t> bytes =
                    engine.ReadBlock(block.Offset, block.Size, true, 1, block.C4Id);
                // A block that comes back empty is left out of the output and does not change the
                // exit status.
                if (bytes.empty()) continue;
                const nlohmann::json line = {{"bid", block.C4Id},
                                             {"offset", block.Offset},
                                             {"size", block.Size},
                                             {"sha256", test::Sha256Hex(bytes)}};
                std::printf("%s\n", line.dump().c_str());
            }
        }
        // The index is closed before the scope ends and the folder is deleted.
        ScanIndexOf(frame).Close();
    }
    std::filesystem::remove_all(scratch);
    return status;
}

}  // namespace pelmora::harness
