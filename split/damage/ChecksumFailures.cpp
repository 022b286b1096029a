// Blocks whose only copy in the source failed its checksum. The scan keeps them, as the file
// holds nothing better, and the reader reads them as they are; what they hold may have been
// altered. A split counts each one that went into what it wrote or decided, names what it
// belongs to, and is then not complete. Stale copies in free space that nothing reads are
// not counted: an undamaged file holds those too.
#include "pst/FailedChecksumBlocks.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// The table exists only when the scan met such blocks.
constexpr const char* kFailedChecksumTable = "CHECKSUM_FAILED";
constexpr const char* kFailedChecksumBlocks =
    "SELECT C4Id, Offset, Size, IsDeleted FROM CHECKSUM_FAILED;";

}  // namespace

bool PstSplitEngine::LoadFailedChecksumBlocks() {
    Reader.FailedChecksums.reset();
    if (MainFrame == nullptr) return true;
    sqlite3* db = ScanIndexOf(*MainFrame).Handle;
    // An index that cannot be asked is an error, never a source without such blocks: the
    // counting would be switched off without a word.
    auto failed = [&] {
        ScanIndexOf(*MainFrame).LastError = sqlite3_errmsg(db);
        return false;
    };
    const std::optional<bool> kept = HasTable(db, kFailedChecksumTable);
    if (!kept) return failed();
    if (!*kept) return true;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, kFailedChecksumBlocks, result);
    if (!query) return failed();
    std::vector<BlockRef> blocks;
    if (!ForEachRow(query.get(), [&blocks](sqlite3_stmt* row) {
            blocks.push_back({ColumnU64(row, 0), ColumnU64(row, 1),
                              static_cast<uint32_t>(sqlite3_column_int64(row, 2)),
                              static_cast<uint32_t>(sqlite3_column_int64(row, 3))});
        }))
        return failed();
    if (!blocks.empty()) Reader.FailedChecksums = std::make_shared<FailedChecksumBlocks>(blocks);
    return true;
}

bool PstSplitEngine::ReadDespiteFailedChecksum(const BlockRef& block) const {
    return Reader.FailedChecksums && Reader.FailedChecksums->Holds(block.Offset, block.Size);
}

std::vector<uint64_t> PstSplitEngine::TakeChecksumFailedReads() {
    return Reader.FailedChecksums ? Reader.FailedChecksums->TakeRead() : std::vector<uint64_t>{};
}

void PstSplitEngine::CountChecksumFailures(const std::vector<uint64_t>& blocks, std::string owner) {
    bool counted = false;
    for (uint64_t block : blocks)
        counted = Results.ChecksumFailedCounted.insert(block).second || counted;
    if (!counted) return;
    Results.Tally.ChecksumFailedBlocks = Results.ChecksumFailedCounted.size();
    Results.NoteLoss(std::move(owner));
}

}  // namespace pelmora
