#pragma once
// Which folders' losses a split counts. The job's choice (the ticked folders of Select && Split)
// leaves out what it does not cover; but the folder tree shows only the folders the index holds,
// so a folder the damage hid from it (its node entry lost, a search block that held it) could
// not be ticked, and what it held cannot be said to be left out by the ticks.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace pelmora {

// covered, widened by every folder the index holds no row of (the root aside, the top of every
// output, which no tick shows); none when the index could not be read.
std::optional<std::function<bool(uint64_t folderId)>> FoldersLossesCountIn(
    sqlite3* db, const std::function<bool(uint64_t folderId)>& covered);

}  // namespace pelmora
