/*
 * Writes a test's chosen rows into a scratch index in the scan's own order: it begins the scan
 * tables, passes the copies through a BlockCopyWriter and finishes it, then finishes the tables
 * with the node rows and the writer's runs.
 */
#include "support/ScanTables.h"

#include <vector>

#include "scan/BlockCopyWriter.h"
#include "scan/ScanIndexDb.h"

namespace pelmora::test {

bool WriteScanTables(ScanIndexDb& index, std::span<const NodeRow> nodes,
                     std::span<const PackedBlockRow> copies) {
    if (!index.BeginScanTables()) return false;
    BlockCopyWriter writer(index);
    std::vector<PackedBlockRow> batch(copies.begin(), copies.end());
    if (!writer.Hand(batch) || !writer.Finish()) return false;
    return index.FinishScanTables(nodes, writer.TakeRuns());
}

// value() throws std::bad_optional_access when Pack refuses the id, place or size.
PackedBlockRow BlockCopy(uint64_t id, uint64_t offset, uint64_t size, bool deleted) {
    return PackedBlockRow::Pack(id, offset, size, deleted).value();
}

}  // namespace pelmora::test
