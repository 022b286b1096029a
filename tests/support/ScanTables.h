#pragma once
// Gives a scratch index rows of a test's own choosing by the path the whole-file scan writes
// its rows: the block copies through the scan's writer, then the node rows and the tables
// made from both. Tests and fuzz targets that map block ids onto bytes of their own build
// their indexes this way, so that what they read is what a scanned index holds.
#include <cstdint>
#include <span>

#include "scan/IndexRows.h"

namespace pelmora {
class ScanIndexDb;
}  // namespace pelmora

namespace pelmora::test {

// Copies in file order, as the scan finds them; node rows as the scan writes them. False,
// with the index's LastError, when a table could not be written.
bool WriteScanTables(ScanIndexDb& index, std::span<const NodeRow> nodes,
                     std::span<const PackedBlockRow> copies);

// A block copy with a place and size that every block of the format has (throws otherwise).
PackedBlockRow BlockCopy(uint64_t id, uint64_t offset, uint64_t size, bool deleted = false);

}  // namespace pelmora::test
