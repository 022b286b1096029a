#pragma once
// Fixed ids and names of the folder hierarchy the extraction builds in the scratch index, and
// the COMBINED row it classifies.
#include <cstdint>
#include <string>

#include "pst/BlockRefs.h"

namespace pelmora {

// The root folder of a PST; folders whose parent is not known yet are written under it.
inline constexpr uint64_t kRootFolderId = 0x122;
// The pseudo folder that holds placeholders and nodes without a parent.
inline constexpr uint64_t kLostAndFoundId = 5;
inline constexpr const char* kLostAndFoundName = "Lost&Found";
inline constexpr const char* kRootPath = "Root";
inline constexpr const char* kLostAndFoundPath = "Root/Lost&Found";
// Node ids of the folder range: repeats of these are skipped and their versions searched.
inline constexpr uint64_t kFolderRangeFirst = 0x8001;
inline constexpr uint64_t kFolderRangeLast = 0x200023;
// Folders below either of these hold deleted or search results.
inline constexpr uint64_t kDeletedFolderMarks[] = {0x8042, 0x8062};
// The pending COMMON rows are committed once their count passes this.
inline constexpr uint32_t kRowsPerExtractionCommit = 5000;

// A node whose id has the normal-folder or search-folder type is a folder, whatever
// properties it carries (files written by other tools may lack the folder counts).
inline bool IsFolderNodeId(uint64_t nodeId) {
    const uint32_t type = NodeTypeOf(nodeId);
    return type == NormalFolderNode || type == SearchFolderNode;
}

inline bool InFolderRange(uint64_t nodeId) {
    return nodeId >= kFolderRangeFirst && nodeId <= kFolderRangeLast;
}

// Nodes whose versions are searched and weighed before one is taken: those of the folder range
// and every folder but the root (search folders and folders of large files lie outside the
// range), so that a folder is decided by one rule whatever its id.
inline bool VersionSearched(uint64_t nodeId) {
    return InFolderRange(nodeId) || (IsFolderNodeId(nodeId) && nodeId != kRootFolderId);
}

// "Lost&Found:" and the id in lower-case hexadecimal.
std::string PlaceholderFolderName(uint64_t id);
// A folder's display name as stored: without the path separators "/" and "\".
std::string PrepareFolderName(const std::string& displayName);

// One row of COMBINED as the extraction reads it.
struct CombinedRow {
    uint64_t NodeId = 0;
    uint64_t ParentId = 0;  // the low 32 bits of the column
    BlockRef DataBlock;
    BlockRef SubnodeBlock;
};

}  // namespace pelmora
