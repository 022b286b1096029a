#pragma once
// What a folder's live contents table says of each item it lists (its subject and message
// class as the table stores them, its delivery time), held against the data the item's node entry
// gives. A damaged node B-tree may list a node twice, once with another item's data, or give two
// items each other's data: each item is then still written once, from the data its table row
// describes where the file holds it, and what no version mends is counted and named.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "scan/SqliteStatement.h"

namespace pelmora {

class PropertyMapper;
class PstSplitEngine;
struct PropertyRowSet;
struct PstItem;

// A value that a contents table row gives and a sound item holds too, by its property id (as
// the file stores it) and type (a text's as UTF-16): one of a fixed-size type as an integer,
// others as a digest of their start. Page is the code page an 8-bit text beyond ASCII was read
// in (0 for any other value).
struct ListedValue {
    uint16_t Id = 0;
    uint16_t Type = 0;
    uint32_t Page = 0;
    uint64_t Value = 0;
    bool operator==(const ListedValue&) const = default;
};

// What a row of a folder's live contents table says of the item it lists: digests of its
// subject and message class as the table stores them, its delivery and last modification times;
// 0 where it gives none.
struct ListedClaim {
    uint32_t Node = 0;
    uint32_t Folder = 0;
    uint64_t Subject = 0;
    uint64_t Class = 0;
    uint64_t Delivered = 0;
    uint64_t Modified = 0;
    // The code page an 8-bit subject beyond ASCII was read in (an item that reads its texts in
    // another page is not held against it); 0 where the subject reads alike in every page.
    uint32_t SubjectPage = 0;
    // The subject as the row gives it, which names the item in the log.
    std::string SubjectText;
    // The row's values that a sound item always holds alike (its flags, its sender...).
    std::vector<ListedValue> Values;
};

// How an item's data differs from the rows that list it, from the least to the most: where
// several rows list it, the one that agrees most with the data tells truest what the data is
// (DataNotAsListed).
enum class ListedMismatch : uint8_t {
    None,
    // The same subject, class and times, another value the row gives (its flags...), or one
    // the item lacks: the item's data was changed since the row was written.
    OtherValues,
    // The same subject and class, other times: another version of the item, or another
    // item of the same subject.
    OtherVersion,
    // Another subject or class: the data is another item's.
    OtherItem,
};

// What row, a row of folder's live contents table, says of node; 8-bit texts are read in
// codePage, the file's own.
ListedClaim ClaimOf(uint32_t node, uint32_t folder, const PropertyRowSet& row,
                    PropertyMapper& mapper, uint32_t codePage);

// How item's own subject, class or times differ from what claim says of it; a claim that
// gives none of them says nothing.
ListedMismatch MismatchOf(const ListedClaim& claim, const PstItem& item);

// The rows of the live contents tables of the folders that are no search folders (whose tables
// list other folders' items), as the damage survey read them, and the items an earlier stage
// already counted or that the split leaves out by design, which the check at the split's end
// does not count again. The survey fills them, the walk and that check read them. They are kept
// in the scratch index, so that what a split holds in memory does not grow with its items.
class ListedRows {
  public:
    // Starts the index's tables afresh.
    explicit ListedRows(sqlite3* db);
    // False when a statement could not be prepared or a step of one failed.
    bool Sound() const { return !failed_; }

    // Rows are noted in one transaction: Begin, Note each, End. A node's first row is kept
    // under the node itself, with a mark where more rows list it (which only damage gives): one
    // look-up by the node finds what a sound file lists of it.
    void Begin();
    void Note(const ListedClaim& row);
    void End();

    // Whether a row lists node.
    bool Lists(uint32_t node);
    // Every row that lists node, in the order they were noted; valid until the next call.
    std::span<const ListedClaim> RowsOf(uint32_t node);
    // Each node a row lists, ascending.
    void ForEachNode(const std::function<void(uint32_t node)>& each);

    void Settle(uint32_t node);
    bool Settled(uint32_t node);

    // Asks RowsOf and Settled of node after node in ascending order, as one pass over each of
    // the index's tables rather than a lookup per node (a pass over every item would otherwise
    // pay one for each). Nothing may be noted or settled while it reads.
    class InOrder {
      public:
        explicit InOrder(ListedRows& listed);
        // Valid until the next call.
        std::span<const ListedClaim> RowsOf(uint32_t node);
        bool Settled(uint32_t node);

      private:
        // Steps statement until its current row's node is node or beyond (or it has no more
        // rows); whether that row's node is node. Each node has one row in each table.
        bool SeekTo(sqlite3_stmt* statement, bool& more, uint32_t node);
        ListedRows& listed_;
        StatementPtr rows_, settled_;
        bool moreRows_ = false, moreSettled_ = false;
        std::vector<ListedClaim> read_;
    };

  private:
    bool Step(sqlite3_stmt* statement);
    // Unpacks the claim in column of statement's current row (PackClaim), of node, into
    // read[count], whose elements keep their room from call to call, and counts it; false where
    // the index failed.
    bool UnpackAt(sqlite3_stmt* statement, int column, uint32_t node,
                  std::vector<ListedClaim>& read, std::size_t& count);
    // Reads the further rows of node after the count in read.
    bool MoreRows(uint32_t node, std::vector<ListedClaim>& read, std::size_t& count);
    sqlite3* db_;
    StatementPtr note_, noteMore_, hasMore_, lists_, rows_, moreRows_, nodes_, settle_, settled_;
    uint64_t noted_ = 0;  // rows noted, which orders a node's further rows
    // The packed row being noted, and the rows last read; their room is kept from row to row.
    std::vector<uint8_t> packed_;
    std::vector<ListedClaim> read_;
    bool failed_ = false;
};

// Rowids of the COMMON rows that are not their node's live version (OlderVersionRows, where
// repeatedNodes, when given, are the nodes with more than one row). Where the live node B-tree
// lists a message node more than once with other data, the node's contents table rows decide
// again: a version whose folder's live contents table row the version's data contradicts ranks
// lower (RankOfVersion). None when the index failed.
std::optional<std::unordered_set<int64_t>> OlderItemRows(
    PstSplitEngine& engine, sqlite3* db,
    std::optional<std::span<const uint64_t>> repeatedNodes = std::nullopt);

// How item, written as its node from a version the live tree lists, differs from every live
// contents table row that lists it (None where one agrees or none lists it): as the row that
// agrees most with it finds, since a row whose subject and class the data gives shows it is
// the item's, or one of its subject, which another item's row does not refute. And the subject
// the first of those rows gives it.
struct DataAsListed {
    ListedMismatch Mismatch = ListedMismatch::None;
    std::string ListedSubject;
    // Where the mismatch is OtherValues: the first property the row gives otherwise.
    uint16_t Property = 0;
};
DataAsListed DataNotAsListed(ListedRows& listed, uint64_t node, const PstItem& item);

}  // namespace pelmora
