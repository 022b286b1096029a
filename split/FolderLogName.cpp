#include "split/FolderLogName.h"

#include <sqlite3.h>

#include <cstdio>

#include "scan/FolderExtraction.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/damage/NodeVersions.h"

namespace pelmora {
namespace {

// Whether the index holds a row of the folder. The path of a folder it holds none of (its node
// entry and every item placed in it lost) would read as Lost&Found itself and name nothing.
bool FolderHeld(ScanIndexDb& index, uint64_t folderId) {
    if (folderId == kRootFolderId) return true;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(index.Handle, kFolderParentQuery, result);
    if (!query) return false;
    BindU64(query.get(), 1, folderId);
    return sqlite3_step(query.get()) == SQLITE_ROW;
}

}  // namespace

std::string FolderNameOf(ScanIndexDb& index, uint64_t folderId) {
    if (FolderHeld(index, folderId)) {
        auto path = index.FolderPathOf(folderId);
        if (path && !path->empty()) return *path;
    }
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(folderId));
    return text;
}

}  // namespace pelmora
