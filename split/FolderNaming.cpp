// Folder names. A folder's own block gives its name and kind; where that block fails its
// checksum what it gives may have been altered (a flipped bit turns one letter into another),
// and where it cannot be read it gives nothing: the row its parent's hierarchy table keeps of it
// names it then, as the live version of that table has it. The reader of a folder's hierarchy
// table for the split, the end-of-split check's among them; which of the table's versions is
// read, and whether it vouches, split/damage/TableVersions.h decides, for every table.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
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
#include "split/PstSplitEngine.h"
#include "split/damage/LiveFolderVersion.h"
#include "split/damage/NodeVersions.h"
#include "split/damage/TableVersions.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr int32_t kHierarchyNameProperty = 0x3001;
constexpr int32_t kHierarchyClassProperty = 0x3613;

// Each readable version of parent's hierarchy table, best first, with the subfolders it lists;
// visit returns false to stop. False when the index failed.
bool ForEachHierarchyVersion(
    PstSplitEngine& engine, uint64_t parent,
    const std::function<bool(const TableVersionRead& version,
                             const std::vector<HierarchyTableRow>& rows)>& visit) {
    ScanIndexDb& index = ScanIndexOf(*engine.MainFrame);
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(index.Handle, NodeVersionsQuery(), result);
    if (!query) return false;
    BindU64(query.get(), 1, WithNodeType(parent, HierarchyTableNode));
    std::vector<CombinedRow> versions;
    if (!ForEachRow(query.get(),
                    [&](sqlite3_stmt* row) { versions.push_back(ReadCombinedRow(row)); })) {
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    }
    const BlockReader reader(engine.Source());
    CodePageConverter converter;
    PropertyMapper mapper(converter, engine.Reader.LegacyCodePage);
    ForEachReadableTableVersion(
        engine.Reader, versions,
        [&](const CombinedRow& version) {
            return ReadTableNode(reader, version, engine.Reader.NamedPropMap.get());
        },
        [&](TableVersionRead& version) {
            std::vector<HierarchyTableRow> children;
            for (const PropertyRowSet& child : version.Rows) {
                const PropertyValue* id = child.Find(kRowIdProperty);
                if (id == nullptr || id->Size() < 4) continue;
                HierarchyTableRow& row = children.emplace_back();
                row.Folder = Get32(id->Data->data());
                if (const PropertyValue* name = child.Find(kHierarchyNameProperty))
                    row.Naming.Name = PrepareFolderName(mapper.DecodeText(*name, 0).value_or(""));
                if (const PropertyValue* kind = child.Find(kHierarchyClassProperty))
                    row.Naming.Kind = KindOfContainerClass(mapper.DecodeText(*kind, 0));
            }
            return visit(version, children);
        });
    return true;
}

}  // namespace

bool PstSplitEngine::ForEachHierarchyTableVersion(
    uint64_t parent, const std::function<bool(const CombinedRow& version,
                                              const std::vector<HierarchyTableRow>& rows)>& visit) {
    return ForEachHierarchyVersion(
        *this, parent,
        [&](const TableVersionRead& version, const std::vector<HierarchyTableRow>& rows) {
            return visit(*version.Version, rows);
        });
}

bool VouchedHierarchyRows(PstSplitEngine& engine, uint64_t parent,
                          std::optional<std::vector<HierarchyTableRow>>& rows) {
    rows.reset();
    return ForEachHierarchyVersion(
        engine, parent,
        [&](const TableVersionRead& version, const std::vector<HierarchyTableRow>& children) {
            if (version.Claims) rows = children;
            return false;
        });
}

bool PstSplitEngine::FolderNamingInParent(uint64_t parent, uint64_t folder,
                                          std::optional<FolderNaming>& naming) {
    naming.reset();
    // An older copy names the folder only where the live one cannot be read or does not list it.
    return ForEachHierarchyTableVersion(
        parent, [&](const CombinedRow&, const std::vector<HierarchyTableRow>& rows) {
            const auto row = std::ranges::find(rows, uint32_t(folder), &HierarchyTableRow::Folder);
            if (row != rows.end()) naming = row->Naming;
            return !naming;
        });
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
