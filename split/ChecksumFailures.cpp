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
constexpr const char* kFailedChecksumBlocks =
    "SELECT C4Id, Offset, Size, IsDeleted FROM CHECKSUM_FAILED;";

}  // namespace

void PstSplitEngine::LoadFailedChecksumBlocks() {
    Reader.FailedChecksums.reset();
    if (MainFrame == nullptr) return;
    int result = SQLITE_OK;
    StatementPtr query =
        PrepareStatement(ScanIndexOf(*MainFrame).Handle, kFailedChecksumBlocks, result);
    if (!query) return;
    std::vector<BlockRef> blocks;
    while (sqlite3_step(query.get()) == SQLITE_ROW) {
        blocks.push_back({ColumnU64(query.get(), 0), ColumnU64(query.get(), 1),
                          static_cast<uint32_t>(sqlite3_column_int64(query.get(), 2)),
                          static_cast<uint32_t>(sqlite3_column_int64(query.get(), 3))});
    }
    if (!blocks.empty()) Reader.FailedChecksums = std::make_shared<FailedChecksumBlocks>(blocks);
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
