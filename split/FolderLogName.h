#pragma once
// How the log names a source folder.
#include <cstdint>
#include <string>

namespace pelmora {

class ScanIndexDb;

// A folder's display path for the log, or its node id when the index holds no row of it.
std::string FolderNameOf(ScanIndexDb& index, uint64_t folderId);

}  // namespace pelmora
