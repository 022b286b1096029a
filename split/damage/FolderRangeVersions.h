#pragma once
// The rows of COMBINED_UNINDEXED (the nodes of the folder id range, and every folder but the
// root: those whose versions are searched, VersionSearched) by node id, read once, so
// that the version search of each such node does not read the whole table again: asked node
// by node, the table was read once for every folder. The table does not change while the
// extraction reads it.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "scan/FolderExtraction.h"

namespace pelmora {

class FolderRangeVersions {
  public:
    // Nothing when the query fails.
    static std::optional<FolderRangeVersions> Load(sqlite3* db);

    // The node's rows in their stored order; none when the table has no row of it.
    std::span<const CombinedRow> Of(uint64_t nodeId) const;

  private:
    std::unordered_map<uint64_t, std::vector<CombinedRow>> rows_;
};

}  // namespace pelmora
