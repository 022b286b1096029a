#pragma once
// The version of a folder's table (its hierarchy or its contents table) that the split takes.
// The index may hold several versions of a table node (an older page of the node B-tree, blocks
// left in free space): they are read best first by the one version rule, and the first that can
// be read is the best readable version. Only the live tree's own version vouches for what its
// folder holds: an older copy read in place of a lost live one may still name rows (a folder's
// name), but says nothing of what the folder holds now.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "pst/PropertyValue.h"
#include "scan/FolderExtraction.h"
#include "split/CombinedRowQuery.h"
#include "split/damage/LiveFolderVersion.h"

namespace pelmora {

class PstSplitEngine;
struct SourceReadState;

// One version of a table node that could be read.
struct TableVersionRead {
    const CombinedRow* Version = nullptr;
    std::vector<PropertyRowSet> Rows;
    // The best readable version, and the one the live node B-tree lists.
    bool Vouches = false;
    // The best readable version, and the one the live node B-tree lists or, read in part, may
    // have listed (VouchesAsLive): what it lists is held against what was written, though an
    // older copy it may be cannot say that the folder holds nothing more.
    bool Claims = false;
    // The table gave every row and column its own records list: only then do its rows stand
    // for all that its folder holds.
    bool AllRows = true;
};

// Reads one version of a table node; nothing where its heap or its table cannot be read.
using TableVersionReader = std::function<std::optional<TableNodeRows>(const CombinedRow& version)>;

// Reads the versions of one table node (in the order the index met them) best first, and hands
// each that can be read to visit until it returns false.
void ForEachReadableTableVersion(const SourceReadState& source,
                                 std::span<const CombinedRow> versions,
                                 const TableVersionReader& read,
                                 const std::function<bool(TableVersionRead& version)>& visit);

// The best readable version of one table node; none where no version can be read.
std::optional<TableVersionRead> BestReadableTableVersion(const SourceReadState& source,
                                                         std::span<const CombinedRow> versions,
                                                         const TableVersionReader& read);

// Reads one version of a table node, handing its rows to visit one at a time (VisitTableNode);
// nothing, and no row handed, where its heap or its table cannot be read, else whether the table
// gave every row.
using TableVersionVisitor =
    std::function<std::optional<bool>(const CombinedRow& version, const TableRowVisitor& visit)>;

// The best readable version of one table node, as BestReadableTableVersion takes it, but with its
// rows handed to visitRow one at a time as they are read, beside the version (its Rows empty, its
// AllRows known only once all are handed): a large table is never held whole. None, and no row
// handed, where no version can be read.
std::optional<TableVersionRead> VisitBestReadableTableVersion(
    const SourceReadState& source, std::span<const CombinedRow> versions,
    const TableVersionVisitor& read,
    const std::function<void(const TableVersionRead& version, PropertyRowSet& row)>& visitRow);

// The rows of parent's hierarchy table where its best readable version claims them (split/
// FolderNaming.cpp, the one reader of hierarchy tables); none where it does not. False when the
// index failed.
bool VouchedHierarchyRows(PstSplitEngine& engine, uint64_t parent,
                          std::optional<std::vector<HierarchyTableRow>>& rows);

}  // namespace pelmora
