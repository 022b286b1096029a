#include "scan/BlockCopyRuns.h"

#include <algorithm>
#include <queue>
#include <type_traits>

namespace pelmora {
namespace {

using Copy = BlockCopyRuns::Copy;
static_assert(std::is_trivially_copyable_v<Copy>);

// SQLite's "ORDER BY C4Id" over ID2: ids as signed values, equal ids in rowid order.
bool CopyBefore(const Copy& a, const Copy& b) {
    return a.Row.Id < b.Row.Id || (a.Row.Id == b.Row.Id && a.Rowid < b.Rowid);
}

}  // namespace

// Reads one run back a window at a time.
class BlockCopyRuns::Cursor {
  public:
    Cursor(const BlockCopyRuns& runs, const Run& run) : runs_(&runs), run_(run) {}
    // Moves to the next copy; false at the end of the run or when it cannot be read.
    bool Next(bool& readFailed) {
        if (++at_ < window_.size()) return true;
        const std::size_t rows = std::min(kWindowRows, run_.Count - done_);
        if (rows == 0) return false;
        window_.resize(rows);
        at_ = 0;
        if (!runs_->spill_.Read(run_.First + done_ * sizeof(Copy), window_.data(),
                                rows * sizeof(Copy))) {
            readFailed = true;
            return false;
        }
        done_ += rows;
        return true;
    }
    const Copy& Current() const { return window_[at_]; }

  private:
    const BlockCopyRuns* runs_;
    Run run_;
    std::size_t done_ = 0;
    std::size_t at_ = 0;
    std::vector<Copy> window_;
};

void BlockCopyRuns::Add(std::span<const PackedBlockRow> copies) {
    for (const PackedBlockRow& row : copies) {
        if (gathering_.empty()) gathering_.reserve(std::min<std::size_t>(runRows_, 1 << 12));
        gathering_.push_back({row, static_cast<int64_t>(++added_)});
        if (gathering_.size() >= runRows_) CloseRun();
    }
}

void BlockCopyRuns::CloseRun() {
    if (gathering_.empty()) return;
    // The scan mostly meets blocks in id order: most runs are sorted already.
    if (!std::is_sorted(gathering_.begin(), gathering_.end(), CopyBefore)) {
        std::sort(gathering_.begin(), gathering_.end(), CopyBefore);
    }
    runs_.push_back(
        {spill_.Append(gathering_.data(), gathering_.size() * sizeof(Copy)), gathering_.size()});
    gathering_.clear();
}

DroppedCopies BlockCopyRuns::Merge(const std::function<bool(const PackedBlockRow&)>& keep) {
    CloseRun();
    gathering_ = {};
    DroppedCopies dropped;
    std::vector<Cursor> cursors;
    cursors.reserve(runs_.size());
    for (const Run& run : runs_) cursors.emplace_back(*this, run);
    // The run whose current copy comes first is on top.
    const auto later = [&](std::size_t a, std::size_t b) {
        return CopyBefore(cursors[b].Current(), cursors[a].Current());
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> next(later);
    for (std::size_t i = 0; i < cursors.size(); ++i)
        if (cursors[i].Next(dropped.ReadFailed)) next.push(i);

    // The copy of the current id kept so far: its first, then each one in allocated space.
    bool holding = false;
    Copy candidate;
    int64_t lastKeptRowid = 0;
    bool stopped = false;
    const auto settle = [&] {
        if (!holding) return;
        holding = false;
        if (candidate.Rowid < lastKeptRowid) dropped.InRowidOrder = false;
        lastKeptRowid = candidate.Rowid;
        if (!keep(candidate.Row)) stopped = true;
    };
    while (!next.empty() && !dropped.ReadFailed && !stopped) {
        const std::size_t run = next.top();
        next.pop();
        const Copy copy = cursors[run].Current();
        if (cursors[run].Next(dropped.ReadFailed)) next.push(run);
        if (holding && copy.Row.Id == candidate.Row.Id) {
            if (copy.Row.IsDeleted()) {
                dropped.Rowids.push_back(copy.Rowid);
                continue;
            }
            dropped.Rowids.push_back(candidate.Rowid);
        } else {
            settle();
        }
        candidate = copy;
        holding = true;
    }
    if (!dropped.ReadFailed && !stopped) settle();
    std::sort(dropped.Rowids.begin(), dropped.Rowids.end());
    runs_.clear();
    spill_ = SpillFile(runRows_ * sizeof(Copy));
    return dropped;
}

std::size_t BlockCopyRuns::MemoryBytes() const {
    return gathering_.capacity() * sizeof(Copy) + runs_.capacity() * sizeof(Run) +
           spill_.MemoryBytes();
}

}  // namespace pelmora
