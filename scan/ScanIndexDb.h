#pragma once
// The scratch SQLite index of one source PST: node and block entries found by the whole-file
// scan, their join, and the folder and item rows derived from them. The reader finds every
// block it reads through FindBlock64.
//
// Every value reaches SQLite through bound parameters; table names come only from the fixed
// constants of this class. Rows are written through prepared INSERTs committed every
// RowsPerCommit rows; a failed write rolls its transaction back, returns false and makes every
// later write fail as well, so a caller can never lose rows without noticing.
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "format/ItemKind.h"
#include "pst/BlockSource.h"
#include "scan/BlockCopyRuns.h"
#include "scan/IndexRows.h"
#include "scan/RowBatchWriter.h"
#include "scan/SqliteStatement.h"

namespace pelmora {

class LoadedBlockIndex;
class UiPort;

// One row of the FOLDER table.
struct FolderRow {
    uint64_t Id = 0;
    uint64_t ParentId = 0;
    std::string FolderName;
    std::string FolderPath;
    uint32_t MssgCount = 0;
    int32_t Level = 0;
    ItemKind Type = ItemKind::None;
    uint64_t C4Id = 0;
    bool DeletedFolder = false;
};
enum class FolderRowOrder { ById, ByParentThenId, ByLevelThenId, UnderRoot };

class ScanIndexDb final : public BlockIndex {
  public:
    // The block table is split into this many id-ordered partitions.
    static constexpr int kBlockPartitions = 6;
    // Their tables, in id order.
    static constexpr std::array<const char*, kBlockPartitions> kPartitionTables = {
        "ID2_1", "ID2_2", "ID2_3", "ID2_4", "ID2_5", "ID2_6"};
    static constexpr std::size_t kDefaultRowsPerCommit = 1000000;

    ScanIndexDb() = default;
    ScanIndexDb(const ScanIndexDb&) = delete;
    ScanIndexDb& operator=(const ScanIndexDb&) = delete;
    ~ScanIndexDb();

    // The file a database path names on disk: ".DAT" is appended unless the file name
    // already ends in a three-character extension.
    static std::string DiskPathOf(const std::string& path);

    // Opens Path afresh and creates every table; false at the first statement that fails.
    bool CreateSchema();
    void ApplyPragmas();
    // Opens (creating when missing) the database unless one is open already, applies the
    // pragmas and loads what belongs to this database (partition bounds, name-map candidates).
    void OpenOrCreate(const std::string& path);
    // Commits pending rows, then closes. Handle becomes null only when the close succeeds.
    void Close();
    bool IsOpen() const { return Handle != nullptr; }

    // Fixed statements without values. ExecChecked is true when the step reports done.
    void Exec(const std::string& statement);
    bool ExecChecked(const std::string& statement);
    // Column 0 of the first row cut to its low 32 bits; 0 without a row; nothing, with
    // LastResult and LastError set, when the query failed.
    std::optional<uint32_t> ScalarInt(const std::string& query);

    // Commits the pending rows; false when any write since opening failed.
    bool FlushRows();
    bool WriteFailed() const { return Writer && Writer->Failed(); }

    bool CreateBlockIdIndex();
    // Reads the largest block id of partitions 1 to 5 (absent for an empty partition).
    void LoadPartitionBounds();
    std::optional<uint64_t> QueryLastBlockId(const std::string& query);
    // The index of a scan, written as the scan goes: BeginScanTables before the first row;
    // AppendBlockCopies with every block copy found, in file order (rowids 1, 2, ...);
    // FinishScanTables with the node rows and all the copies: writes ID1, keeps one ID2 row
    // per block id (the last copy in allocated space, or else the first), then ID2_SORTED
    // with those rows in id order, the six partitions of it by rowid ranges, and COMBINED,
    // the join of ID1 with them. The kept rows are read back from a temporary file as they are
    // written, so that a source of any size costs about the same memory.
    bool BeginScanTables();
    bool AppendBlockCopies(std::span<const PackedBlockRow> copies);
    // checksumFailed: copies whose CRC failed although their trailer fits; the first of each
    // id that has no other copy is kept as read, and listed in CHECKSUM_FAILED (a table made
    // only then, with ID2's columns).
    bool FinishScanTables(std::span<const NodeRow> nodes, BlockCopyRuns blockCopies,
                          std::vector<PackedBlockRow> checksumFailed = {});
    // The blocks FinishScanTables wrote, held in memory for the open index; null when there
    // are none. They outlive Close, so that the runs after the scan need not reload them; they
    // are forgotten when another index is opened or made, when the block tables are written
    // again, and by ForgetScannedBlocks.
    std::shared_ptr<LoadedBlockIndex> ScannedBlocks() const;
    void ForgetScannedBlocks();

    // The block with this id (bit 0 ignored), or nullopt. Serves both layouts. A look-up that
    // fails answers nullopt too, and keeps its reason in BlockLookupFailure.
    std::optional<BlockRef> FindBlock64(uint64_t blockId);
    std::optional<BlockRef> FindBlock(uint64_t blockId) override { return FindBlock64(blockId); }

    // Replaces NameMapNodes64 with the COMBINED rows of the name-to-id map node whose data is
    // not in free space, in the order the index holds them (none before the scan wrote
    // COMBINED); false, with LastResult and LastError set, when SQLite failed.
    bool LoadNameMapNodes();

    // The block encoding of the source (0 none, 1 permutation, 2 cyclic), judged from the
    // first bytes of up to five recognised data blocks of COMBINED. A sample that cannot be
    // read is passed over; without a clear majority the header's method decides.
    uint8_t DetectBlockEncoding(int sourceFd, uint8_t headerCryptMethod);
    // Folder and item rows of the extraction. Each is false, with LastResult and LastError
    // set, when SQLite refused the statement.
    bool CreateUnindexedCombined();
    bool CreateCombinedIndex();
    bool ClearExtractedRows();
    bool InsertLostAndFoundFolder();
    bool InsertFolderRow(uint64_t id, uint64_t parentId, const std::string& name, ItemKind type,
                         uint64_t dataBlockId);
    bool UpdateFolderRow(uint64_t id, uint64_t parentId, const std::string& name, ItemKind type,
                         uint64_t dataBlockId);
    bool InsertPlaceholderFolder(uint64_t id);
    bool InsertCommonRow(uint64_t id, uint64_t parentId, ItemKind type, const BlockRef& data,
                         const BlockRef& subnodes);
    // The node ids, sorted, that more than one COMMON row has: the nodes whose versions the
    // extraction has to weigh. Asked once the table's indexes exist; nothing when the query
    // failed.
    std::optional<std::vector<uint64_t>> RepeatedCommonIds();
    bool CreateTableIndexes();
    // A node of COMBINED that has this node as parent or is the parent itself; 0 for none,
    // nothing when the query failed.
    std::optional<uint64_t> HasChildOrNode(uint64_t nodeId, uint64_t parentId);
    bool MarkScanComplete();
    // FOLDER rows in one of the fixed orders; nothing when the query failed.
    std::optional<std::vector<FolderRow>> ReadFolderRows(FolderRowOrder order);
    bool SetFolderDeleted(uint64_t id, uint64_t parentId, bool deleted);
    bool SetFolderParent(uint64_t id, uint64_t parentId);
    // Stores path, item count and depth of every row of the folder.
    bool UpdateFolderPath(uint64_t id, const std::string& path, uint32_t itemCount);
    // The folder's path with a trailing "/"; nothing when a query failed.
    std::optional<std::string> FolderPathOf(uint64_t id);
    // The rows of COMMON under each parent id, but for those whose rowid is uncounted (other
    // versions of an item counted elsewhere); nothing when the query failed.
    std::optional<std::unordered_map<uint64_t, uint32_t>> CountItemsByParent(
        const std::unordered_set<int64_t>& uncounted = {});
    bool ComputeFolderPaths(const std::unordered_set<int64_t>& uncounted = {});
    bool PruneEmptyLostAndFound();

    int LastResult = 0;
    // Why the first block look-up that failed since the index was opened failed; empty when
    // none did.
    std::string BlockLookupFailure;
    sqlite3* Handle = nullptr;
    std::string Path;
    std::string LastError;
    // The port whose language the index's own failures are said in; English without one.
    UiPort* Ui = nullptr;
    std::size_t RowsPerCommit = kDefaultRowsPerCommit;
    std::unordered_set<uint64_t> HandledFolderIds;
    int SourceFd = -1;
    std::vector<NodeLocator> NameMapNodes64;
    // Largest block id of ID2_1 to ID2_5, in SQLite's (signed) order; absent when empty.
    std::array<std::optional<int64_t>, kBlockPartitions - 1> BlockPartitionBounds{};

  private:
    static constexpr RowShape kNodeRows{"ID1", "BcId, C4Id, IndexId, ParentId, SameId", 5};
    static constexpr RowShape kBlockRows{"ID2", "C4Id, Offset, Size, IsDeleted", 4};
    static constexpr RowShape kCombinedRows{
        "COMBINED",
        "BcId, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, IndexIdSize, ParentId, "
        "SameId, C4IdIsDel",
        10};
    static constexpr RowShape kCommonRows{
        "COMMON",
        "Id, ParentId, Type, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, IndexIdSize, "
        "C4IdIsDel",
        10};

    bool Fail(int result);
    // The block row at a place of a list; nothing when it cannot be read.
    using BlockRowAt = std::function<std::optional<PackedBlockRow>(std::size_t)>;
    // Block rows into a table with the columns of ID2.
    bool WriteBlockRows(std::string_view table, std::span<const PackedBlockRow> rows);
    bool WriteBlockRows(std::string_view table, std::size_t first, std::size_t count,
                        const BlockRowAt& rowAt);
    // Deletes these rows of ID2.
    bool DropBlockCopies(std::span<const int64_t> rowids);
    // ID2_SORTED and the partitions with their indexes, from count rows sorted by block id.
    // blockTableSorted: ID2 holds exactly these rows, in this order.
    bool WritePartitions(std::size_t count, const BlockRowAt& sortedRows, bool blockTableSorted);
    // Appends to COMBINED; FlushRows commits them.
    bool WriteCombinedRows(std::span<const CombinedTableRow> rows);
    bool WriterFailed();
    // A text of the string table in the port's language.
    std::string Said(int id) const;
    bool ExecScript(const std::string& script);
    RowBatchWriter& Rows();
    void ForgetLoadedState();

    std::unique_ptr<RowBatchWriter> Writer;
    std::array<StatementPtr, kBlockPartitions> BlockLookups;
    std::shared_ptr<LoadedBlockIndex> HeldBlocks;
    std::string HeldBlocksPath;
};

struct CMainFrame;
// The frame's scratch index, made on first use.
ScanIndexDb& ScanIndexOf(CMainFrame& frame);

}  // namespace pelmora
