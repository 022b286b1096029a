/*
 * Reads back what a scan-mode run wrote into a scratch index: every COMMON row as an ItemRow, and
 * the stored folder path of one item found through its parent id in FOLDER. Both readers use the
 * index's open handle. They return nothing when there is no handle, when the statement cannot be
 * prepared, or, for the rows, when stepping ends in anything but done.
 */
#include "support/IndexItems.h"

#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"

namespace pelmora::test {

std::optional<std::vector<ItemRow>> ReadItemRows(ScanIndexDb& index) {
    if (index.Handle == nullptr) return std::nullopt;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(
        index.Handle,
        "SELECT Id, ParentId, Type, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, "
        "IndexIdSize, C4IdIsDel FROM COMMON ORDER BY ParentId, Id;",
        result);
    if (!query) return std::nullopt;
    std::vector<ItemRow> rows;
    sqlite3_stmt* row = query.get();
    // Steps until the first result that is not a row; that result is kept so the check below can
    // tell a finished query from a failed one.
    while ((result = sqlite3_step(row)) == SQLITE_ROW) {
        ItemRow& item = rows.emplace_back();
        item.Id = ColumnU64(row, 0);
        item.ParentId = ColumnU64(row, 1);
        item.Type = static_cast<ItemKind>(sqlite3_column_int64(row, 2));
        // The data reference takes the C4Id columns plus C4IdIsDel as its fourth field, while the
        // subnode reference below takes the IndexId columns with 0 there.
        item.Data = {ColumnU64(row, 3), ColumnU64(row, 4),
                     static_cast<uint32_t>(sqlite3_column_int64(row, 5)),
                     static_cast<uint32_t>(sqlite3_column_int64(row, 9))};
        item.Subnodes = {ColumnU64(row, 6), ColumnU64(row, 7),
                         static_cast<uint32_t>(sqlite3_column_int64(row, 8)), 0};
    }
    // A step error partway through drops the rows read so far instead of returning a partial list.
    if (result != SQLITE_DONE) return std::nullopt;
    return rows;
}

std::optional<std::string> FolderPathOfItem(ScanIndexDb& index, uint64_t itemId) {
    if (index.Handle == nullptr) return std::nullopt;
    int result = SQLITE_OK;
    // The inner query finds the item's parent id and the outer one looks that id up in FOLDER, so
    // an unknown item or a parent with no FOLDER row gives no row.
    StatementPtr query =
        PrepareStatement(index.Handle,
                         "SELECT FolderPath FROM FOLDER WHERE Id = "
                         "(SELECT ParentId FROM COMMON WHERE Id = ?1 LIMIT 1) LIMIT 1;",
                         result);
    if (!query) return std::nullopt;
    BindU64(query.get(), 1, itemId);
    if (sqlite3_step(query.get()) != SQLITE_ROW) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(query.get(), 0);
    // A NULL FolderPath comes back as an empty string rather than nothing.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace pelmora::test
