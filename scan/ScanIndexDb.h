#pragma once
// The scratch SQLite index of one source PST: node and block entries found by the whole-file
// scan, their join, and the folder and item rows derived from them. The reader finds every
// block it reads through FindBlock64.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "pst/BlockRefs.h"

namespace pelmora {

class ScanIndexDb {
public:
    ScanIndexDb() = default;
    ScanIndexDb(const ScanIndexDb&) = delete;
    ScanIndexDb& operator=(const ScanIndexDb&) = delete;
    ~ScanIndexDb();

    bool CreateSchema();
    void ApplyPragmas();
    void OpenOrCreate(const std::string& path);
    void Close();

    // Block table: rows of ID2, then its id index and partitions.
    bool InsertBlockRow(uint64_t blockId, uint64_t offset, uint32_t size, bool isDeleted);
    bool CreateBlockIdIndex();
    bool PartitionBlockTable();
    void LoadPartitionBounds();

    std::optional<BlockRef> FindBlock64(uint64_t blockId);

    int LastResult = 0;
    sqlite3* Handle = nullptr;
    std::string Path;
    std::unordered_set<uint64_t> HandledFolderIds;
    int SourceFd = -1;
    std::vector<NodeLocator> NameMapNodes64;
};

}  // namespace pelmora
