#pragma once
// The block copies of a scan ordered by id without holding them all in memory. They come in
// file order (ID2's rowids 1, 2, ...) and are gathered into runs of a fixed number of rows;
// each full run is sorted and kept in a SpillFile (an unnamed temporary file under the user's
// cache folder). Merge reads the runs back side by side, a small window of each at a time, and
// keeps one copy of each block id. Where no such file can be made or written, the runs stay in
// memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/SpillFile.h"
#include "scan/IndexRows.h"

namespace pelmora {

// What Merge left out.
struct DroppedCopies {
    std::vector<int64_t> Rowids;  // of the copies not kept, ascending
    bool InRowidOrder = true;     // the kept rows' rowids ascend as their ids do
    bool ReadFailed = false;      // a run could not be read back: the merge stopped
};

class BlockCopyRuns {
  public:
    // A copy with its rowid, as a run holds it.
    struct Copy {
        PackedBlockRow Row;
        int64_t Rowid = 0;
    };
    static constexpr std::size_t kRunRows = std::size_t{1} << 16;  // 1.5 MB
    static constexpr std::size_t kWindowRows = 512;                // read back from each run

    // Each run goes to the file as soon as it is full.
    explicit BlockCopyRuns(std::size_t runRows = kRunRows)
        : runRows_(runRows), spill_(runRows * sizeof(Copy)) {}

    // Copies in file order, after those added before.
    void Add(std::span<const PackedBlockRow> copies);
    // Hands keep the copy of each block id that counts, in SQLite's order of the ids (signed):
    // the last copy found in allocated space, or the first copy when every copy lies in free
    // space. Stops when keep returns false. Takes the runs: a second Merge finds none.
    DroppedCopies Merge(const std::function<bool(const PackedBlockRow&)>& keep);

    uint64_t CopyCount() const { return added_; }
    // Bytes held in memory, and in the file.
    std::size_t MemoryBytes() const;
    uint64_t FileBytes() const { return spill_.FileBytes(); }

  private:
    struct Run {
        uint64_t First;  // the offset of its first copy in the spill
        std::size_t Count;
    };
    class Cursor;
    // Sorts the gathering run and puts it in the spill.
    void CloseRun();

    std::size_t runRows_;
    uint64_t added_ = 0;
    std::vector<Copy> gathering_;
    std::vector<Run> runs_;
    SpillFile spill_;
};

}  // namespace pelmora
