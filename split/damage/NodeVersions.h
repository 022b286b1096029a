#pragma once
// Which version of a node is live. The scan keeps every version of a node it finds (older
// B-tree pages, blocks in free space), so one item, folder, contents table or name-to-id map
// can have several, with other parents and other data; one rule, here, picks the one the
// split takes, for every kind of node.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_set>

namespace pelmora {

struct CombinedRow;
struct SourceReadState;

// What the rule weighs of one version of a node.
struct NodeVersion {
    uint64_t Node = 0;
    uint64_t Parent = 0;     // as the version's entry names it; 0 and Lost&Found alike
    uint64_t DataBlock = 0;  // bit 0 is not weighed
    bool InFreeSpace = false;
    int64_t Order = 0;  // where the index met it: later is newer
    // The subnode list its entry names, where the caller reads the node's subnodes (a table
    // whose rows lie in a subnode): a stale entry may share the live one's data block and name a
    // subnode list the file no longer holds.
    std::optional<uint64_t> SubnodeBlock = std::nullopt;
    // Its data says of the item another subject or class than the row of the item's folder's
    // live contents table (OlderItemRows): where the live tree lists a node twice with
    // other data, the entry that carries another item's data is not the one taken.
    bool Contradicted = false;
};

// Where a node's versions are looked up: every version the scan found (COMBINED), or the rows
// the extraction gave the node's items (COMMON), which the split walks and the rule chooses among.
enum class VersionsIn : uint8_t { Scan, Items };
// The query of one node's versions, in the order the index met them, with the columns
// ReadCombinedRow reads; of Items, the row's rowid follows (column kItemRowIdColumn). ?1 is the
// node.
std::string NodeVersionsQuery(VersionsIn table = VersionsIn::Scan);
inline constexpr int kItemRowIdColumn = 10;

// Moves the COMMON row ?2 (a rowid) to the folder ?1.
inline constexpr const char* kMoveItemRow = "UPDATE COMMON SET ParentId = ?1 WHERE rowid = ?2;";
// The parent and the name of the folder ?1; no row where the index holds no row of the folder.
inline constexpr const char* kFolderParentQuery =
    "SELECT ParentId, FolderName FROM FOLDER WHERE Id = ?1 LIMIT 1;";
// What RankOfVersion weighs of the index's row of a version met as the order-th; its subnode
// list only where the caller reads the node's subnodes.
NodeVersion VersionOf(const CombinedRow& row, int64_t order, bool weighSubnodes = false);

// Of two versions of one node, the one with the higher rank is live. Where the file's live
// node B-tree lists the node, its entry decides: a version under the parent it names wins
// over versions under others (a moved item or folder leaves its old entry, with its old
// parent and the same data, in a stale page), and of those, the version with the data block
// it names; where it lists the node more than once with other data, each entry counts as its
// own, and one whose data its folder's contents table contradicts yields to one it does not.
// Then (where the caller gives it) the version with the subnode list the tree names. Older copies
// only fill in where the live tree's version is gone (its data lost to damage) or the tree no
// longer holds the node (a deleted item): there, and among versions alike in the above, a version
// whose data block is in use wins over one in free space, then the one with the highest data block
// id (blocks are numbered as they are written, so that is the newest), then the one met last.
using NodeVersionRank = std::tuple<bool, bool, bool, bool, bool, uint64_t, int64_t>;
NodeVersionRank RankOfVersion(const SourceReadState& source, const NodeVersion& version);

// Whether the version is one the live node B-tree lists (the tree may list a node twice); false
// where the tree does not list the node. A live node written from another version was written from
// an older copy.
bool IsLiveTreeVersion(const SourceReadState& source, uint64_t node, uint64_t dataBlock);

// Moves each COMMON row that is its node's live version by RankOfVersion (older names the
// others) and an older copy (not the version the live node B-tree lists) standing under another
// folder than the tree gives the node, to that folder where it is one the file gives (not
// Lost&Found nor a placeholder under it): an older copy written for a lost live item names the
// folder the item was in when the copy was made, and the item was moved since. The walk counts
// and names such an item as written from an older copy, in its new place. A moved row only
// ranks higher, so older stays as it was. False when the index failed.
bool PlaceOlderCopiesInLiveFolders(sqlite3* db, const SourceReadState& source,
                                   const std::unordered_set<int64_t>& older);

// Whether the best version of node the file holds, with the data block dataBlock, speaks for
// the node as the live tree has it: it is the version the live tree lists, or the tree could not
// be read whole and the part read does not list the node (its entry may stand on a page that
// was lost), so that the best version the file still holds is all that says what it held.
bool VouchesAsLive(const SourceReadState& source, uint64_t node, uint64_t dataBlock);

// Rowids of the COMMON rows that are not the live version of their node by RankOfVersion;
// nothing when the query failed.
std::optional<std::unordered_set<int64_t>> OlderVersionRows(sqlite3* db,
                                                            const SourceReadState& source);
// The same where the extraction knows which nodes have more than one COMMON row: only their
// rows are read, where the query above reads the whole table to find them.
std::optional<std::unordered_set<int64_t>> OlderVersionRows(
    sqlite3* db, const SourceReadState& source, std::span<const uint64_t> repeatedNodes);

}  // namespace pelmora
