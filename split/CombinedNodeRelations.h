#pragma once
// Which nodes of COMBINED have children and which have rows of their own, read once, so that
// the extraction asks ScanIndexDb::HasChildOrNode's question without a table scan each time.
// COMBINED does not change while the extraction reads it.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace pelmora {

class CombinedNodeRelations {
  public:
    // Reads COMBINED's node and parent ids; nothing when the query fails.
    static std::optional<CombinedNodeRelations> Load(sqlite3* db);

    // What ScanIndexDb::HasChildOrNode answers: of the rows whose parent is nodeId or whose
    // node is parentId, the smallest node id in SQLite's signed order (the first row its
    // (BcId, ParentId) index gives); 0 when there is none.
    uint64_t ChildOrNode(uint64_t nodeId, uint64_t parentId) const;

  private:
    std::vector<int64_t> nodes_;                         // sorted
    std::vector<std::pair<int64_t, int64_t>> children_;  // parent -> smallest child, sorted
};

}  // namespace pelmora
