#pragma once
// Which of an item's COMMON rows a split writes and a folder counts. The scan keeps every
// version of a node it finds (older B-tree pages, blocks in free space), so one item can have
// several rows, in one folder or in several.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <unordered_set>

namespace pelmora {

struct SourceReadState;

// Rowids of the COMMON rows that are not the chosen version of their node; nothing when the
// query failed. Where the file's live node B-tree lists the node, its entry decides: a row in
// the folder it names wins over rows in other folders (a moved mail leaves its old entry, with
// its old folder and the same data, in a stale page), and of those, the row with the data block
// it names. Older copies only fill in nodes the live tree no longer holds (deleted items):
// there, and among rows alike in the above, the row whose data block is live wins over rows
// whose block lies in free space, then the one with the highest data block id (blocks are
// numbered as they are written, so that is the newest version), then the row met last.
std::optional<std::unordered_set<int64_t>> OlderVersionRows(sqlite3* db,
                                                            const SourceReadState& source);

}  // namespace pelmora
