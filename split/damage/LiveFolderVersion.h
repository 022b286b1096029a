#pragma once
// Which version of a folder is live, and what it is called. The index may hold several versions
// of a folder node (an older page of the node B-tree, blocks left in free space), under other
// parents and with other names; the extraction, the version search of the folder range and the
// keeping of folders whose own block cannot be read all ask this one function which of them
// stands, so that a folder is placed and named the same way whichever path met it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pst/PstItem.h"
#include "split/damage/NodeVersions.h"

namespace pelmora {

// A folder's name and kind as its own block or its parent's hierarchy table gives them. Kind
// is ItemKind::Other where the hierarchy table's row names no container class.
struct FolderNaming {
    std::string Name;
    ItemKind Kind = ItemKind::Other;
};

// A row of a folder's hierarchy table: the subfolder it lists, as it names it.
struct HierarchyTableRow {
    uint32_t Folder = 0;
    FolderNaming Naming;
};

// One version of a folder node: what RankOfVersion weighs of it, and its naming where its block
// decodes.
struct FolderVersionRead {
    NodeVersion Version;
    std::optional<FolderNaming> Naming;
};

// The live one of a folder node's versions: the one RankOfVersion ranks highest of those whose
// block decodes, or, where none does (or none was decoded), of them all. An older version
// stands in only where the live tree's own is unreadable. Null when versions is empty.
const FolderVersionRead* LiveFolderVersion(const SourceReadState& source,
                                           std::span<const FolderVersionRead> versions);

}  // namespace pelmora
