/*
 * Orders a table node's versions best first by RankOfVersion, with subnode lists weighed, and
 * reads them in that order through a reader the caller gives. ForEachReadableTableVersion hands
 * each version that reads to visit until visit says stop; BestReadableTableVersion stops at the
 * first, and VisitBestReadableTableVersion streams the rows of the first readable version to
 * visitRow as they are read. Only the first readable version may carry Vouches and Claims; any
 * later ones are fallbacks.
 */
#include "split/damage/TableVersions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "split/PstSplitEngine.h"
#include "split/damage/NodeVersions.h"

namespace pelmora {

namespace {

// The versions of one table node best first, by the one version rule.
std::vector<const CombinedRow*> RankedVersions(const SourceReadState& source,
                                               std::span<const CombinedRow> versions) {
    std::vector<std::pair<NodeVersionRank, const CombinedRow*>> ranked;
    int64_t order = 0;
    for (const CombinedRow& version : versions)
        ranked.emplace_back(RankOfVersion(source, VersionOf(version, ++order, true)), &version);
    // Order differs for each version, so no two ranks are equal and the unstable sort still gives
    // one fixed order.
    std::ranges::sort(ranked, [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const CombinedRow*> best;
    best.reserve(ranked.size());
    for (const auto& entry : ranked) best.push_back(entry.second);
    return best;
}

// What the taken version is: the first readable one vouches and claims as the live tree lists it.
TableVersionRead TakenVersion(const SourceReadState& source, const CombinedRow* version,
                              bool first) {
    TableVersionRead taken;
    taken.Version = version;
    // Vouches asks only whether the live tree lists this data block; Claims also holds where the
    // tree was read in part and does not list the node.
    taken.Vouches = first && IsLiveTreeVersion(source, version->NodeId, version->DataBlock.C4Id);
    taken.Claims = first && VouchesAsLive(source, version->NodeId, version->DataBlock.C4Id);
    return taken;
}

}  // namespace

void ForEachReadableTableVersion(const SourceReadState& source,
                                 std::span<const CombinedRow> versions,
                                 const TableVersionReader& read,
                                 const std::function<bool(TableVersionRead& version)>& visit) {
    // first is cleared only after a version reads, so an unreadable top version does not take
    // Vouches and Claims from the next.
    bool first = true;
    for (const CombinedRow* version : RankedVersions(source, versions)) {
        std::optional<TableNodeRows> rows = read(*version);
        if (!rows) continue;
        TableVersionRead taken = TakenVersion(source, version, first);
        // The rows are moved out of the reader's result, which is dropped at the end of the
        // iteration.
        taken.Rows = std::move(rows->Rows);
        taken.AllRows = rows->AllRows;
        first = false;
        // A false from visit ends the walk; later versions are never read.
        if (!visit(taken)) return;
    }
}

std::optional<TableVersionRead> VisitBestReadableTableVersion(
    const SourceReadState& source, std::span<const CombinedRow> versions,
    const TableVersionVisitor& read,
    const std::function<void(const TableVersionRead& version, PropertyRowSet& row)>& visitRow) {
    for (const CombinedRow* version : RankedVersions(source, versions)) {
        // A version that cannot be read hands no row, so the first that hands any is the best.
        TableVersionRead taken = TakenVersion(source, version, true);
        const std::optional<bool> allRows =
            read(*version, [&](PropertyRowSet& row) { visitRow(taken, row); });
        // nullopt means this version could not be read; the next ranked one is tried.
        if (!allRows) continue;
        taken.AllRows = *allRows;
        return taken;
    }
    return std::nullopt;
}

std::optional<TableVersionRead> BestReadableTableVersion(const SourceReadState& source,
                                                         std::span<const CombinedRow> versions,
                                                         const TableVersionReader& read) {
    std::optional<TableVersionRead> best;
    ForEachReadableTableVersion(source, versions, read, [&](TableVersionRead& version) {
        // Taking the first readable version and returning false stops the walk, so best is the top
        // readable version or empty.
        best = std::move(version);
        return false;
    });
    return best;
}

}  // namespace pelmora
