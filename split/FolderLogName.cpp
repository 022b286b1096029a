#include "split/FolderLogName.h"

#include <cstdio>

#include "scan/ScanIndexDb.h"

namespace pelmora {

std::string FolderNameOf(ScanIndexDb& index, uint64_t folderId) {
    auto path = index.FolderPathOf(folderId);
    if (path && !path->empty()) return *path;
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(folderId));
    return text;
}

}  // namespace pelmora
