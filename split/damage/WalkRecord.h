#pragma once
// What the walk did with each item row it met, recorded as it wrote, for the check at the
// split's end (WrittenReconciliation.cpp). The rows go to the scratch index a batch at a time,
// so that what a split holds in memory does not grow with its items.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scan/SqliteStatement.h"

namespace pelmora {

// What the walk did with an item row: wrote it, left it out as the job asked (its criteria), or
// counted it as lost (unreadable, no destination, not saved).
enum class RowOutcome : uint8_t { Written, LeftOut, Counted };
struct WalkedRow {
    uint32_t Node = 0;
    uint32_t Folder = 0;
    RowOutcome Outcome = RowOutcome::Written;
    // Written from a version no entry of the live node B-tree lists.
    bool NoLiveEntry = false;
};

class WalkRecord {
  public:
    // Starts the record afresh in the index's table.
    void Start(sqlite3* db);
    // Forgets the record; the table stays in the index until the next Start.
    void Clear();
    // False when the table could not be made or a statement failed, or nothing started it.
    bool Sound() const { return !failed_ && db_ != nullptr; }

    void Note(const WalkedRow& row);
    // Every row noted for node, in the order noted.
    std::vector<WalkedRow> RowsOf(uint32_t node);
    // Rows noted since Start.
    std::size_t Count() const { return count_; }

  private:
    // Writes the pending rows, in a transaction of their own unless one is open.
    void Flush();
    sqlite3* db_ = nullptr;
    StatementPtr insert_, rowsOf_;
    std::vector<WalkedRow> pending_;
    std::size_t count_ = 0;
    bool failed_ = false;
};

}  // namespace pelmora
