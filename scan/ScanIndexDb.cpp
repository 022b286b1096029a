#include "scan/ScanIndexDb.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string_view>

#include "format/BlockEncoding.h"
#include "platform/FullRead.h"
#include "scan/LoadedBlockIndex.h"
#include "state/MainFrame.h"
#include "state/NamedStrings.h"
#include "state/StringTable.h"
#include "state/UiPort.h"

namespace pelmora {
namespace {

constexpr const char* kBlockColumns =
    "C4Id INTEGER, C4IdOffset INTEGER, C4IdSize INTEGER, IndexId INTEGER, IndexIdOffset INTEGER, "
    "IndexIdSize INTEGER";

// The tables in their order of creation, the scan-status row after FILE_SCAN_STATUS.
const std::vector<std::string>& SchemaStatements() {
    static const std::vector<std::string> statements = {
        "CREATE TABLE ID1 (BcId INTEGER, C4Id INTEGER, IndexId INTEGER, ParentId INTEGER, "
        "SameId BOOL);",
        "CREATE TABLE ID2 (C4Id INTEGER, Offset INTEGER, Size INTEGER, IsDeleted BOOL);",
        "CREATE TABLE COMBINED (BcId INTEGER, C4Id INTEGER, C4IdOffset INTEGER, C4IdSize INTEGER, "
        "IndexId INTEGER, IndexIdOffset INTEGER, IndexIdSize INTEGER, ParentId INTEGER, "
        "SameId BOOL, C4IdIsDel BOOL);",
        "CREATE TABLE COMMON (Id INTEGER, ParentId INTEGER, Type INTEGER, C4Id INTEGER, "
        "C4IdOffset INTEGER, C4IdSize INTEGER, IndexId INTEGER, IndexIdOffset INTEGER, "
        "IndexIdSize INTEGER, SameId BOOL, C4IdIsDel BOOL);",
        "CREATE TABLE FOLDER (Id INTEGER, ParentId INTEGER, FolderName TEXT, FolderPath TEXT, "
        "MssgCount INTEGER, Level INTEGER, Type INTEGER, C4Id INTEGER, DeletedFolder BOOL);",
        "CREATE TABLE MAIL (Id INTEGER, ParentId INTEGER, Subject TEXT, Sender TEXT, "
        "Receiver TEXT, Importance INTEGER, Date INTEGER, AttachmentCount INTEGER, Deleted BOOL, "
        "SentDate INTEGER, IsRead BOOL, DisplayDate TEXT, InFolder TEXT, FolderPath TEXT, "
        "C4Id INTEGER, C4IdSize INTEGER, IndexId INTEGER, C4IdOffset INTEGER, "
        "IndexIdOffset INTEGER, IndexIdSize INTEGER);",
        std::string("CREATE TABLE APPOINTMENT (Id INTEGER, ParentId INTEGER, Subject TEXT, "
                    "StartDate INTEGER, EndDate INTEGER, Deleted BOOL, Recurring BOOL, ") +
            kBlockColumns + ", InfoData TEXT);",
        std::string("CREATE TABLE CONTACT (Id INTEGER, ParentId INTEGER, Deleted BOOL, "
                    "DistributionList BOOL, ContactDisplayAs TEXT, ContactToolTipDesc TEXT, "
                    "strDescLine1 TEXT, strDescLine2 TEXT, strDescLine3 TEXT, strDescLine4 TEXT, "
                    "strDescLine5 TEXT, strDescLine6 TEXT, strDescLine7 TEXT, ") +
            kBlockColumns + ", InfoData TEXT);",
        std::string("CREATE TABLE NOTE (Id INTEGER, ParentId INTEGER, Subject TEXT, Data TEXT, "
                    "Deleted BOOL, ColorCode INTEGER, ") +
            kBlockColumns + ", InfoData TEXT);",
        std::string("CREATE TABLE JOURNAL (Id INTEGER, ParentId INTEGER, Subject TEXT, "
                    "DueDate INTEGER, AttachmentCount INTEGER, Deleted BOOL, ") +
            kBlockColumns + ", InfoData TEXT);",
        std::string("CREATE TABLE TASK (Id INTEGER, ParentId INTEGER, Subject TEXT, "
                    "DueDate INTEGER, AttachmentCount INTEGER, Deleted BOOL, ") +
            kBlockColumns + ", InfoData TEXT);",
        std::string("CREATE TABLE DISTLIST (Id INTEGER, ParentId INTEGER, Deleted BOOL, "
                    "DistributionList BOOL, ContactDisplayAs TEXT, ContactToolTipDesc TEXT, "
                    "strDescLine1 TEXT, strDescLine2 TEXT, strDescLine3 TEXT, strDescLine4 TEXT, "
                    "strDescLine5 TEXT, strDescLine6 TEXT, strDescLine7 TEXT, ") +
            kBlockColumns + ", InfoData TEXT);",
        "CREATE TABLE FILE_SCAN_STATUS (FileScanComplete BOOL);",
        "INSERT INTO FILE_SCAN_STATUS(FileScanComplete) VALUES (0);",
        "CREATE TABLE FILE_INFORMATION (FileInfo TEXT);",
    };
    return statements;
}

// SQLite's soft heap limit for the process while an index is built.
constexpr sqlite3_int64 kSoftHeapLimit = 0x6400000;

// Name-to-id map node.
constexpr uint64_t kNameMapNodeId = 0x61;

// Samples that decide the block encoding.
constexpr int kEncodingSamples = 5;

enum class HeapStart { Unknown, Plain, Permuted };

// What the first bytes of a heap-on-node block look like: the words at 2 (signatures), 12
// (the first allocation's key type and size) and 4 (the low half of the user root).
HeapStart ClassifyHeapStart(const uint8_t* b) {
    const auto word = [b](int at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); };
    const uint16_t signatures = word(2), firstKey = word(12), userRoot = word(4);
    if ((signatures == 0xBCEC && firstKey == 0x02B5 && userRoot == 0x0020) ||  // property context
        (signatures == 0x7CEC && firstKey == 0x04B5 && userRoot == 0x0040)) {  // table context
        return HeapStart::Plain;
    }
    if ((signatures == 0x93FF && firstKey == 0x13A6 && userRoot == 0x414C) ||
        (signatures == 0x1CFF && firstKey == 0xA8A6 && userRoot == 0x41AA)) {
        return HeapStart::Permuted;
    }
    return HeapStart::Unknown;
}

}  // namespace

ScanIndexDb::~ScanIndexDb() {
    Close();
    if (Handle != nullptr) sqlite3_close_v2(Handle);
}

std::string ScanIndexDb::DiskPathOf(const std::string& path) {
    std::string_view name(path);
    if (auto slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    auto dot = name.rfind('.');
    bool hasThreeLetterExtension = dot != std::string_view::npos && name.size() - dot - 1 == 3;
    return hasThreeLetterExtension ? path : path + ".DAT";
}

bool ScanIndexDb::Fail(int result) {
    LastResult = result;
    if (Handle != nullptr) LastError = sqlite3_errmsg(Handle);
    return false;
}

void ScanIndexDb::ForgetLoadedState() {
    for (auto& lookup : BlockLookups) lookup.reset();
    BlockLookupFailure.clear();
    BlockPartitionBounds = {};
    NameMapNodes64.clear();
}

bool ScanIndexDb::CreateSchema() {
    sqlite3_soft_heap_limit64(kSoftHeapLimit);
    ForgetScannedBlocks();
    Close();
    if (Handle != nullptr) return false;
    OpenOrCreate(Path);
    if (Handle == nullptr) return false;
    for (const std::string& statement : SchemaStatements()) {
        if (!ExecChecked(statement)) return false;
    }
    return true;
}

void ScanIndexDb::ApplyPragmas() {
    if (Handle == nullptr) return;
    // The index is a scratch file of this process: a crash leaves it behind unused, so no
    // write needs to reach the disk before the next, and every sync would only be waited for.
    // Syncs go off first, so that the switch to the WAL does not sync either.
    // The memory map is kept small: every page SQLite reads through it stays in the process's
    // resident memory, so a map of the whole index made the end of a 10 GB file's scan need
    // 70 MB more than the tables it was writing, and a map of 16 MB still made the peak of a
    // split grow with its source up to a 5 GB file; pages beyond the map are read into
    // SQLite's own small cache instead, which holds few.
    sqlite3_exec(Handle,
                 "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; "
                 "PRAGMA temp_store = MEMORY; PRAGMA mmap_size = 4194304;",
                 nullptr, nullptr, nullptr);
}

void ScanIndexDb::OpenOrCreate(const std::string& path) {
    if (Handle != nullptr) return;
    if (path != HeldBlocksPath) ForgetScannedBlocks();
    Path = path;
    sqlite3* db = nullptr;
    LastResult =
        sqlite3_open_v2(DiskPathOf(path).c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (LastResult != SQLITE_OK) {
        if (db != nullptr) LastError = sqlite3_errmsg(db);
        sqlite3_close(db);
        return;
    }
    Handle = db;
    ApplyPragmas();
    ForgetLoadedState();
    LoadPartitionBounds();
    LoadNameMapNodes();
    LastResult = SQLITE_OK;
}

void ScanIndexDb::Close() {
    if (Handle == nullptr) return;
    FlushRows();
    Writer.reset();
    ForgetLoadedState();
    if (sqlite3_close(Handle) == SQLITE_OK) Handle = nullptr;
}

void ScanIndexDb::Exec(const std::string& statement) { ExecChecked(statement); }

bool ScanIndexDb::ExecChecked(const std::string& statement) {
    if (Handle == nullptr) return false;
    int result = SQLITE_OK;
    StatementPtr prepared = PrepareStatement(Handle, statement, result);
    if (!prepared) return Fail(result);
    LastResult = sqlite3_step(prepared.get());
    return LastResult == SQLITE_DONE || Fail(LastResult);
}

bool ScanIndexDb::ExecScript(const std::string& script) {
    if (Handle == nullptr) return false;
    LastResult = sqlite3_exec(Handle, script.c_str(), nullptr, nullptr, nullptr);
    return LastResult == SQLITE_OK || Fail(LastResult);
}

std::optional<uint32_t> ScanIndexDb::ScalarInt(const std::string& query) {
    if (Handle == nullptr) return std::nullopt;
    StatementPtr prepared = PrepareStatement(Handle, query, LastResult);
    if (!prepared) {
        Fail(LastResult);
        return std::nullopt;
    }
    LastResult = sqlite3_step(prepared.get());
    if (LastResult == SQLITE_DONE) return 0u;
    if (LastResult != SQLITE_ROW) {
        Fail(LastResult);
        return std::nullopt;
    }
    return static_cast<uint32_t>(ColumnU64(prepared.get(), 0));
}

RowBatchWriter& ScanIndexDb::Rows() {
    if (!Writer) Writer = std::make_unique<RowBatchWriter>(Handle, RowsPerCommit);
    return *Writer;
}

std::string ScanIndexDb::Said(int id) const {
    return Ui != nullptr ? Ui->Text(id) : std::string(EnglishText(id));
}

bool ScanIndexDb::WriterFailed() {
    LastResult = Writer->LastResult();
    LastError = Writer->Error();
    return false;
}

bool ScanIndexDb::FlushRows() {
    if (!Writer) return true;
    return Writer->Commit() || WriterFailed();
}

bool ScanIndexDb::CreateBlockIdIndex() {
    return FlushRows() && ExecChecked("CREATE INDEX idx_C4Ids ON ID2 (C4Id);");
}

bool ScanIndexDb::WriteBlockRows(std::string_view table, std::span<const PackedBlockRow> rows) {
    return WriteBlockRows(table, 0, rows.size(),
                          [&](std::size_t i) -> std::optional<PackedBlockRow> { return rows[i]; });
}

bool ScanIndexDb::WriteBlockRows(std::string_view table, std::size_t first, std::size_t count,
                                 const BlockRowAt& rowAt) {
    ForgetScannedBlocks();
    const RowShape shape{table, kBlockRows.Columns, kBlockRows.ColumnCount};
    bool unread = false;
    const bool written = Rows().InsertRows(shape, count, [&](std::size_t i, uint64_t* values) {
        const std::optional<PackedBlockRow> row = rowAt(first + i);
        unread = unread || !row;
        const PackedBlockRow kept = row.value_or(PackedBlockRow{});
        values[0] = kept.C4Id();
        values[1] = kept.Offset();
        values[2] = kept.Size();
        values[3] = kept.IsDeleted();
    });
    if (!written) return WriterFailed();
    if (unread) {
        LastError = Said(sid::SortedBlockRowsNotReadBack);
        return false;
    }
    return true;
}

bool ScanIndexDb::WritePartitions(std::size_t count, const BlockRowAt& sortedRows,
                                  bool blockTableSorted) {
    if (!FlushRows()) return false;
    // The tables take their column types from ID2, as "CREATE TABLE ... AS SELECT" gives them.
    if (!ExecChecked("CREATE TABLE ID2_SORTED AS SELECT * FROM ID2 LIMIT 0;")) return false;
    // The rows come in id order, so the partitions' index entries are appended as they go.
    for (const char* table : kPartitionTables) {
        if (!ExecChecked(std::string("CREATE TABLE ") + table +
                         " AS SELECT * FROM ID2_SORTED LIMIT 0;") ||
            !ExecChecked(std::string("CREATE INDEX ") + table + "_Ind ON " + table + " (C4Id);")) {
            return false;
        }
    }
    // SQLite copies a whole table's records as they are stored, far faster than it inserts
    // them one by one; the copies are numbered 1, 2, ... as inserted rows are.
    const bool sortedWritten = blockTableSorted
                                   ? ExecChecked("INSERT INTO ID2_SORTED SELECT * FROM ID2;")
                                   : WriteBlockRows("ID2_SORTED", 0, count, sortedRows);
    if (!sortedWritten) return false;
    // Partition k (1-based) holds rows (k-1)*m+1 .. k*m; the last one everything above 5m.
    const std::size_t perPartition = count / kBlockPartitions;
    for (std::size_t k = 0; k < kBlockPartitions; ++k) {
        const std::size_t end = k + 1 < kBlockPartitions ? perPartition * (k + 1) : count;
        const std::size_t begin = perPartition * k;
        if (!WriteBlockRows(kPartitionTables[k], begin, end - begin, sortedRows)) {
            return false;
        }
    }
    if (!FlushRows()) return false;
    LoadPartitionBounds();
    return true;
}

std::optional<uint64_t> ScanIndexDb::QueryLastBlockId(const std::string& query) {
    if (Handle == nullptr) return std::nullopt;
    StatementPtr prepared = PrepareStatement(Handle, query, LastResult);
    if (!prepared) return std::nullopt;
    LastResult = sqlite3_step(prepared.get());
    if (LastResult != SQLITE_ROW) return std::nullopt;
    return ColumnU64(prepared.get(), 0);
}

void ScanIndexDb::LoadPartitionBounds() {
    for (int k = 0; k + 1 < kBlockPartitions; ++k) {
        std::optional<uint64_t> last =
            QueryLastBlockId(std::string("SELECT C4Id FROM ") + kPartitionTables[k] +
                             " ORDER BY rowid DESC LIMIT 1;");
        BlockPartitionBounds[k].reset();
        if (last) BlockPartitionBounds[k] = static_cast<int64_t>(*last);
    }
}

bool ScanIndexDb::WriteCombinedRows(std::span<const CombinedTableRow> rows) {
    const bool written =
        Rows().InsertRows(kCombinedRows, rows.size(), [&](std::size_t i, uint64_t* values) {
            const CombinedTableRow& row = rows[i];
            values[0] = row.BcId;
            values[1] = row.C4Id;
            values[2] = row.C4IdOffset;
            values[3] = row.C4IdSize;
            values[4] = row.IndexId;
            values[5] = row.IndexIdOffset;
            values[6] = row.IndexIdSize;
            values[7] = row.ParentId;
            values[8] = row.SameId;
            values[9] = row.C4IdIsDel;
        });
    return written || WriterFailed();
}

bool ScanIndexDb::BeginScanTables() {
    // The scan's index is thrown away unless it is complete, so it is built with the rollback
    // journal in memory, which writes every page once; readers of the finished index need the
    // WAL again. The block id index is made first: the scan meets most blocks in id order, so
    // its entries are mostly appended.
    return FlushRows() && ExecScript("PRAGMA journal_mode = MEMORY;") && CreateBlockIdIndex();
}

bool ScanIndexDb::AppendBlockCopies(std::span<const PackedBlockRow> copies) {
    return WriteBlockRows("ID2", copies);
}

bool ScanIndexDb::FinishScanTables(std::span<const NodeRow> nodes, BlockCopyRuns blockCopies,
                                   std::vector<PackedBlockRow> checksumFailed) {
    if (Handle == nullptr) return false;
    ForgetScannedBlocks();
    // The kept rows go straight into the blocks held afterwards, which keep them in a file:
    // the partitions and the join read them back from there.
    auto kept = std::make_shared<LoadedBlockIndex>();
    const uint64_t copies = blockCopies.CopyCount();
    // A copy that failed its checksum is the block's only one when no sound copy has its id:
    // it goes in among the sound ones in id order, and is read as it is.
    std::stable_sort(checksumFailed.begin(), checksumFailed.end(),
                     [](const PackedBlockRow& a, const PackedBlockRow& b) { return a.Id < b.Id; });
    std::vector<PackedBlockRow> failedKept;
    std::size_t nextFailed = 0;
    auto keepFailedBefore = [&](int64_t id) {
        for (; nextFailed < checksumFailed.size() && checksumFailed[nextFailed].Id < id;
             ++nextFailed) {
            const PackedBlockRow& row = checksumFailed[nextFailed];
            if (!failedKept.empty() && failedKept.back().Id == row.Id) continue;
            if (!kept->Append(row)) return false;
            failedKept.push_back(row);
        }
        while (nextFailed < checksumFailed.size() && checksumFailed[nextFailed].Id == id)
            ++nextFailed;
        return true;
    };
    const DroppedCopies dropped = blockCopies.Merge(
        [&](const PackedBlockRow& row) { return keepFailedBefore(row.Id) && kept->Append(row); });
    const bool failedRead = keepFailedBefore(std::numeric_limits<int64_t>::max());
    if (dropped.ReadFailed || !failedRead ||
        kept->BlockCount() + dropped.Rowids.size() != copies + failedKept.size()) {
        LastError = Said(sid::BlockCopiesNotReadBack);
        return false;
    }
    if (!failedKept.empty() &&
        (!ExecChecked("CREATE TABLE IF NOT EXISTS CHECKSUM_FAILED (C4Id INTEGER, Offset INTEGER, "
                      "Size INTEGER, "
                      "IsDeleted BOOL);") ||
         !WriteBlockRows("CHECKSUM_FAILED", failedKept) || !AppendBlockCopies(failedKept))) {
        return false;
    }
    const bool nodesWritten =
        Rows().InsertRows(kNodeRows, nodes.size(), [&](std::size_t i, uint64_t* values) {
            const NodeRow& row = nodes[i];
            values[0] = row.BcId;
            values[1] = row.C4Id;
            values[2] = row.IndexId;
            values[3] = row.ParentId;
            values[4] = row.SameId;
        });
    if (!nodesWritten) return WriterFailed();
    // What is left of ID2 is in id order when the kept rows are in rowid order.
    LoadedBlockIndex::Cursor keptRows(*kept);
    if (!DropBlockCopies(dropped.Rowids) ||
        !WritePartitions(
            kept->BlockCount(), [&](std::size_t i) { return keptRows.RowAt(i); },
            dropped.InRowidOrder)) {
        return false;
    }
    // COMBINED goes in batches, so that its rows are never all in memory at once.
    constexpr std::size_t kJoinedPerWrite = 4096;
    std::vector<CombinedTableRow> joined;
    joined.reserve(kJoinedPerWrite);
    bool written = true;
    JoinNodesWithBlocks(
        nodes,
        // Each id has one kept row; a join on an id with bit 0 set meets none, as in SQLite.
        [&](uint64_t id) { return AtMostOneRow{kept->FindRow(static_cast<int64_t>(id))}; },
        [&](const CombinedTableRow& row) {
            joined.push_back(row);
            if (joined.size() == kJoinedPerWrite) {
                written = written && WriteCombinedRows(joined);
                joined.clear();
            }
        });
    if (!written || !WriteCombinedRows(joined) || !FlushRows()) return false;
    if (kept->ReadFailed()) {
        // A look-up of the join that could not read its page would have left rows out.
        LastError = Said(sid::SortedBlockRowsNotReadBack);
        return false;
    }
    ApplyPragmas();  // back to the WAL for the readers of the finished index
    HeldBlocks = std::move(kept);
    HeldBlocksPath = Path;
    return true;
}

std::shared_ptr<LoadedBlockIndex> ScanIndexDb::ScannedBlocks() const {
    return Handle != nullptr && Path == HeldBlocksPath ? HeldBlocks : nullptr;
}

void ScanIndexDb::ForgetScannedBlocks() {
    HeldBlocks.reset();
    HeldBlocksPath.clear();
}

bool ScanIndexDb::DropBlockCopies(std::span<const int64_t> rowids) {
    ForgetScannedBlocks();
    if (!FlushRows()) return false;
    if (rowids.empty()) return true;
    StatementPtr drop = PrepareStatement(Handle, "DELETE FROM ID2 WHERE rowid = ?1;", LastResult);
    if (!drop) return Fail(LastResult);
    if (!ExecScript("BEGIN;")) return false;
    for (int64_t rowid : rowids) {
        sqlite3_bind_int64(drop.get(), 1, rowid);
        LastResult = sqlite3_step(drop.get());
        sqlite3_reset(drop.get());
        if (LastResult != SQLITE_DONE) {
            Fail(LastResult);
            sqlite3_exec(Handle, "ROLLBACK;", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return ExecScript("COMMIT;");
}

ScanIndexDb& ScanIndexOf(CMainFrame& frame) {
    if (!frame.Scan.ScanIndex) {
        frame.Scan.ScanIndex = std::make_shared<ScanIndexDb>();
        frame.Scan.ScanIndex->Ui = &frame.Ui;
    }
    return *frame.Scan.ScanIndex;
}

std::optional<BlockRef> ScanIndexDb::FindBlock64(uint64_t blockId) {
    if (Handle == nullptr) return std::nullopt;
    // Bit 0 of a block id is reserved; readers ignore it.
    const uint64_t key = blockId & ~uint64_t{1};
    // The partitions were sorted by SQLite, which orders the stored ids as signed values.
    const auto signedKey = static_cast<int64_t>(key);
    int table = kBlockPartitions - 1;
    for (int k = 0; k + 1 < kBlockPartitions; ++k) {
        if (BlockPartitionBounds[k] && signedKey <= *BlockPartitionBounds[k]) {
            table = k;
            break;
        }
    }
    // A look-up that fails answers nothing, as for a block the index does not hold, and is
    // kept for the run to report: what was read since may lack blocks the file has.
    auto failed = [this](int result) {
        Fail(result);
        if (BlockLookupFailure.empty()) BlockLookupFailure = LastError;
        return std::nullopt;
    };
    StatementPtr& lookup = BlockLookups[table];
    if (!lookup) {
        lookup = PrepareStatement(
            Handle, std::string("SELECT * FROM ") + kPartitionTables[table] + " WHERE C4Id = ?1;",
            LastResult);
        if (!lookup) return failed(LastResult);
    }
    sqlite3_stmt* query = lookup.get();
    BindU64(query, 1, key);
    const int result = sqlite3_step(query);
    std::optional<BlockRef> found;
    if (result == SQLITE_ROW) {
        found = BlockRef{ColumnU64(query, 0), ColumnU64(query, 1),
                         static_cast<uint32_t>(sqlite3_column_int64(query, 2)),
                         static_cast<uint32_t>(sqlite3_column_int64(query, 3))};
    } else if (result != SQLITE_DONE) {
        failed(result);
    }
    sqlite3_reset(query);
    return found;
}

bool ScanIndexDb::LoadNameMapNodes() {
    NameMapNodes64.clear();
    if (Handle == nullptr) return false;
    // An index whose scan has not written its node rows yet has no candidates.
    const std::optional<bool> scanned = HasTable(Handle, "COMBINED");
    if (!scanned) return Fail(sqlite3_errcode(Handle));
    if (!*scanned) return true;
    // The file may still hold older copies of the map, each with fewer names; which one is
    // live is the split's to decide, from the file's node B-tree. A copy in free space is none.
    StatementPtr query = PrepareStatement(
        Handle, "SELECT * FROM COMBINED WHERE BcId = ?1 AND C4IdIsDel = 0 ORDER BY rowid;",
        LastResult);
    if (!query) return Fail(LastResult);
    BindU64(query.get(), 1, kNameMapNodeId);
    sqlite3_stmt* row = query.get();
    while ((LastResult = sqlite3_step(row)) == SQLITE_ROW) {
        NodeLocator node;
        node.BcId = ColumnU64(row, 0);
        node.ParentId = ColumnU64(row, 7);
        if (uint64_t data = ColumnU64(row, 1); data != 0) {
            node.DataBlock =
                BlockRef{data, ColumnU64(row, 2), static_cast<uint32_t>(ColumnU64(row, 3)),
                         static_cast<uint32_t>(ColumnU64(row, 9))};
        }
        if (uint64_t subnodes = ColumnU64(row, 4); subnodes != 0) {
            node.SubnodeBlock =
                BlockRef{subnodes, ColumnU64(row, 5), static_cast<uint32_t>(ColumnU64(row, 6)), 0};
        }
        NameMapNodes64.push_back(std::move(node));
    }
    return LastResult == SQLITE_DONE || Fail(LastResult);
}

}  // namespace pelmora

namespace pelmora {

uint8_t ScanIndexDb::DetectBlockEncoding(int sourceFd, uint8_t headerCryptMethod) {
    SourceFd = sourceFd;
    const uint8_t fallback =
        headerCryptMethod <= CryptCyclic ? headerCryptMethod : uint8_t{CryptNone};
    if (Handle == nullptr) return fallback;
    StatementPtr query =
        PrepareStatement(Handle, "SELECT C4Id, C4IdOffset, C4IdSize FROM COMBINED;", LastResult);
    if (!query) return fallback;
    int plain = 0, permuted = 0, cyclic = 0, recognised = 0;
    std::vector<uint8_t> block;
    while (recognised < kEncodingSamples &&
           (LastResult = sqlite3_step(query.get())) == SQLITE_ROW) {
        const uint64_t blockId = ColumnU64(query.get(), 0);
        const uint64_t offset = ColumnU64(query.get(), 1);
        const uint64_t size = ColumnU64(query.get(), 2);
        uint8_t head[16];
        if (size < 5 || !ReadFull(sourceFd, head, sizeof head, offset)) continue;
        switch (ClassifyHeapStart(head)) {
            case HeapStart::Plain:
                ++plain, ++recognised;
                continue;
            case HeapStart::Permuted:
                ++permuted, ++recognised;
                continue;
            case HeapStart::Unknown:
                break;
        }
        block.assign(std::max<uint64_t>(size, sizeof head), 0);
        if (!ReadFull(sourceFd, block.data(), size, offset)) continue;
        DecodePstBlockCyclic({block.data(), static_cast<std::size_t>(size)},
                             static_cast<uint32_t>(blockId));
        if (ClassifyHeapStart(block.data()) == HeapStart::Plain) ++cyclic, ++recognised;
    }
    if (plain > permuted && plain > cyclic) return CryptNone;
    if (permuted > plain && permuted > cyclic) return CryptPermute;
    if (cyclic > plain && cyclic > permuted) return CryptCyclic;
    return fallback;
}

}  // namespace pelmora
