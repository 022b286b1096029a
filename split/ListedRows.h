#pragma once
// What a folder's live contents table says of each item it lists (its subject and message
// class as the table stores them, its delivery time), held against the data the item's node entry
// gives. A damaged node B-tree may list a node twice, once with another item's data, or give two
// items each other's data: each item is then still written once, from the data its table row
// describes where the file holds it, and what no version mends is counted and named.
#include <sqlite3.h>

#include <cstdint>
#include <unordered_set>

namespace pelmora {

class PropertyMapper;
class PstSplitEngine;
struct CombinedRow;
struct ListedClaim;
struct PropertyRowSet;
struct PstItem;

// Keeps what row, a row of table (a version of a folder's contents table), says of node, where
// table is a version the live node B-tree lists and its folder is no search folder (whose table
// lists other folders' items). The damage survey calls it for every row it reads.
void NoteListedClaim(PstSplitEngine& engine, const CombinedRow& table, const PropertyRowSet& row,
                     uint32_t node, PropertyMapper& mapper);

// Whether item's own subject, class or delivery time differs from what claim says of it; a
// claim that gives none of them says nothing.
bool ContradictsClaim(const ListedClaim& claim, const PstItem& item);

// Where the live node B-tree lists a message node more than once with other data, decides again
// which of the node's rows in COMMON is live, now that the survey read the contents tables: a
// version whose folder or data every row listing the node contradicts ranks lower
// (RankOfVersion). older, the rowids that are not live, is updated; the claims are sorted by
// node for the walk. False when the index failed.
bool PreferListedVersions(PstSplitEngine& engine, sqlite3* db, std::unordered_set<int64_t>& older);

// Whether item, written as its node from a version the live tree lists, says of itself another
// subject, class or delivery time than every live contents table row that lists it. False where no
// row gives any. Needs the claims sorted (PreferListedVersions).
bool DataNotAsListed(const PstSplitEngine& engine, uint64_t node, const PstItem& item);

}  // namespace pelmora
