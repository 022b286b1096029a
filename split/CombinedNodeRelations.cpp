/*
 * Reads COMBINED's (node, parent) pairs once into two sorted vectors so that ChildOrNode answers
 * by binary search. nodes_ holds every node id, and children_ holds each parent with its smallest
 * child. Both are sorted as signed int64, so ids at or above 2^63 sort first, as SQLite orders
 * them.
 */
#include "split/CombinedNodeRelations.h"

#include <algorithm>

#include "scan/SqliteStatement.h"

namespace pelmora {

std::optional<CombinedNodeRelations> CombinedNodeRelations::Load(sqlite3* db) {
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, "SELECT BcId, ParentId FROM COMBINED;", result);
    if (!query) return std::nullopt;
    CombinedNodeRelations relations;
    std::vector<std::pair<int64_t, int64_t>> links;
    while ((result = sqlite3_step(query.get())) == SQLITE_ROW) {
        const int64_t node = sqlite3_column_int64(query.get(), 0);
        relations.nodes_.push_back(node);
        links.emplace_back(sqlite3_column_int64(query.get(), 1), node);
    }
    // A step that ends in an error instead of SQLITE_DONE throws away the partial read.
    if (result != SQLITE_DONE) return std::nullopt;
    std::sort(relations.nodes_.begin(), relations.nodes_.end());
    // Sorted by parent, then node: the first pair of each parent holds its smallest child.
    std::sort(links.begin(), links.end());
    for (const auto& link : links) {
        // Because links is sorted, only the first pair of each parent is kept. For example, (7,3),
        // (7,5), (9,2) keeps (7,3) and (9,2).
        if (relations.children_.empty() || relations.children_.back().first != link.first)
            relations.children_.push_back(link);
    }
    return relations;
}

uint64_t CombinedNodeRelations::ChildOrNode(uint64_t nodeId, uint64_t parentId) const {
    std::optional<int64_t> smallest;
    // Pairing nodeId with INT64_MIN finds the first entry whose parent is nodeId.
    const auto child = std::lower_bound(children_.begin(), children_.end(),
                                        std::pair{static_cast<int64_t>(nodeId), INT64_MIN});
    if (child != children_.end() && child->first == static_cast<int64_t>(nodeId))
        smallest = child->second;
    const auto parent = static_cast<int64_t>(parentId);
    // parentId counts only when it is itself a node. The smaller of it and the child wins, and 0
    // results when neither exists.
    if (std::binary_search(nodes_.begin(), nodes_.end(), parent))
        smallest = std::min(smallest.value_or(parent), parent);
    return static_cast<uint64_t>(smallest.value_or(0));
}

}  // namespace pelmora
