#include "split/damage/TableVersions.h"

#include <algorithm>
#include <utility>

#include "split/PstSplitEngine.h"
#include "split/damage/NodeVersions.h"

namespace pelmora {

void ForEachReadableTableVersion(const SourceReadState& source,
                                 std::span<const CombinedRow> versions,
                                 const TableVersionReader& read,
                                 const std::function<bool(TableVersionRead& version)>& visit) {
    std::vector<std::pair<NodeVersionRank, const CombinedRow*>> ranked;
    int64_t order = 0;
    for (const CombinedRow& version : versions)
        ranked.emplace_back(RankOfVersion(source, VersionOf(version, ++order, true)), &version);
    std::ranges::sort(ranked, [](const auto& a, const auto& b) { return a.first > b.first; });
    bool first = true;
    for (const auto& [rank, version] : ranked) {
        std::optional<TableNodeRows> rows = read(*version);
        if (!rows) continue;
        TableVersionRead taken{
            version, std::move(rows->Rows),
            first && IsLiveTreeVersion(source, version->NodeId, version->DataBlock.C4Id),
            first && VouchesAsLive(source, version->NodeId, version->DataBlock.C4Id),
            rows->AllRows};
        first = false;
        if (!visit(taken)) return;
    }
}

std::optional<TableVersionRead> BestReadableTableVersion(const SourceReadState& source,
                                                         std::span<const CombinedRow> versions,
                                                         const TableVersionReader& read) {
    std::optional<TableVersionRead> best;
    ForEachReadableTableVersion(source, versions, read, [&](TableVersionRead& version) {
        best = std::move(version);
        return false;
    });
    return best;
}

}  // namespace pelmora
