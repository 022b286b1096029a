#pragma once
// Test helper: runs the scan-mode run on a fixture whose index is filled from its own
// B-trees, and keeps what the run left behind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scan/FolderTree.h"
#include "scan/ScanIndexDb.h"
#include "state/HeadlessUiPort.h"

namespace pelmora {
struct CMainFrame;
}

namespace pelmora::test {

// One COMMON row.
struct ScannedItem {
    uint64_t Id = 0;
    uint64_t ParentId = 0;
    uint64_t C4Id = 0;
    bool InFreeSpace = false;
};

struct ScannedFixture {
    bool Indexed = false;
    bool TreeReady = false;
    std::vector<FolderRow> Folders;  // by level, then id
    uint32_t Items = 0;
    std::map<std::string, std::string> Addresses;
    std::vector<HeadlessTreeRow> Tree;
    std::vector<std::string> Events;
    std::map<uint64_t, FolderTreeItemRecord> TreeItemMap;
    int32_t RunEnded = 0;
    bool IndexOpenAfterRun = false;
    uint32_t ScanComplete = 0;  // FILE_SCAN_STATUS after the run
    std::vector<ScannedItem> CommonRows;
};

// Changes made to the filled index before the run, and the port the run talks to.
struct ScanSetup {
    uint32_t LegacyCodePage = 1252;
    bool FolderSplit = true;
    std::function<void(ScanIndexDb&)> Prepare;
    HeadlessUiPort* Ui = nullptr;            // a port of the test's own; a plain one when null
    std::function<void(CMainFrame&)> Frame;  // sees the frame before the run
    int Runs = 1;                            // runs on the same index, one after the other
    // Index the file with the whole-file scanner rather than from its own B-trees.
    bool WholeFileScan = false;
    // Threads of the whole-file scan and of the extraction; as many as pay when absent.
    std::optional<unsigned> Threads;
    // Chunk size of the whole-file scan; from the available memory when absent.
    std::optional<std::size_t> ChunkBytes;
};

ScannedFixture ScanFixture(const std::filesystem::path& pst, const ScanSetup& setup = {});

// pffexport's folder tree of a file: folder path below the root -> items exported there.
std::map<std::string, int> PffexportFolderCounts(const std::filesystem::path& pst,
                                                 const std::string& codePage);

}  // namespace pelmora::test
