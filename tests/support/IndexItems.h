#pragma once
// Test-only readers of the items a scan-mode run wrote into a scratch index (its COMMON
// table), for tools and tests that read every item of a file in place of a split walk.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/ItemKind.h"
#include "pst/BlockSource.h"

namespace pelmora {
class ScanIndexDb;
}  // namespace pelmora

namespace pelmora::test {

// One row of COMMON: an item node with its data and subnode blocks.
struct ItemRow {
    uint64_t Id = 0;
    uint64_t ParentId = 0;
    ItemKind Type = ItemKind::None;
    BlockRef Data;
    BlockRef Subnodes;
};

// Every COMMON row, by folder and then by id; nothing when the query failed.
std::optional<std::vector<ItemRow>> ReadItemRows(ScanIndexDb& index);
// The stored path of the folder that holds an item; nothing when the item or its folder has
// no row.
std::optional<std::string> FolderPathOfItem(ScanIndexDb& index, uint64_t itemId);

}  // namespace pelmora::test
