// Folder names. A folder's own block gives its name and kind; where that block fails its
// checksum what it gives may have been altered (a flipped bit turns one letter into another),
// and where it cannot be read it gives nothing: the row its parent's hierarchy table keeps of it
// names it then, as the live version of that table has it.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "format/LittleEndian.h"
#include "platform/CodePage.h"
#include "pst/BlockReader.h"
#include "pst/PropertyMapper.h"
#include "pst/PstItem.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/LiveFolderVersion.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr int32_t kHierarchyRowIdProperty = 0x67F2;
constexpr int32_t kHierarchyNameProperty = 0x3001;
constexpr int32_t kHierarchyClassProperty = 0x3613;
constexpr uint32_t kHierarchyTableNode = 0x0D;
constexpr const char* kNodeVersions = " COMBINED WHERE BcId = ?1 ORDER BY rowid;";

}  // namespace

bool PstSplitEngine::FolderNamingInParent(uint64_t parent, uint64_t folder,
                                          std::optional<FolderNaming>& naming) {
    naming.reset();
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    int result = SQLITE_OK;
    StatementPtr query =
        PrepareStatement(index.Handle, std::string(kCombinedColumns) + kNodeVersions, result);
    if (!query) return false;
    const uint64_t table = (parent & ~uint64_t{0x1F}) | kHierarchyTableNode;
    BindU64(query.get(), 1, table);
    // The table's versions, the live one first: an older copy names the folder only where the
    // live one cannot be read or does not list it.
    std::vector<std::pair<NodeVersionRank, CombinedRow>> versions;
    int64_t order = 0;
    if (!ForEachRow(query.get(), [&](sqlite3_stmt* row) {
            const CombinedRow version = ReadCombinedRow(row);
            versions.emplace_back(
                RankOfVersion(Reader, {version.NodeId, version.ParentId, version.DataBlock.C4Id,
                                       version.DataBlock.IsDeleted != 0, ++order}),
                version);
        })) {
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    }
    std::ranges::sort(versions, [](const auto& a, const auto& b) { return a.first > b.first; });
    const BlockReader reader(Source());
    CodePageConverter converter;
    PropertyMapper mapper(converter, Reader.LegacyCodePage);
    for (const auto& [rank, version] : versions) {
        const auto rows = ReadTableNode(reader, version, Reader.NamedPropMap.get());
        if (!rows) continue;
        for (const PropertyRowSet& child : *rows) {
            const PropertyValue* id = child.Find(kHierarchyRowIdProperty);
            if (id == nullptr || id->Size() < 4 || Get32(id->Data->data()) != folder) continue;
            FolderNaming found;
            if (const PropertyValue* name = child.Find(kHierarchyNameProperty))
                found.Name = PrepareFolderName(mapper.DecodeText(*name, 0).value_or(""));
            if (const PropertyValue* kind = child.Find(kHierarchyClassProperty))
                found.Kind = KindOfContainerClass(mapper.DecodeText(*kind, 0));
            naming = std::move(found);
            return true;
        }
    }
    return true;
}

bool PstSplitEngine::NameDamagedFolderFromParent(const CombinedRow& version, FolderNaming& naming) {
    if (!ReadDespiteFailedChecksum(version.DataBlock)) return true;
    std::optional<FolderNaming> listed;
    if (!FolderNamingInParent(version.ParentId, version.NodeId, listed)) return false;
    if (listed && !listed->Name.empty()) naming.Name = listed->Name;
    if (listed && listed->Kind != ItemKind::Other) naming.Kind = listed->Kind;
    return true;
}

}  // namespace pelmora
