#pragma once
// Appends the block copies of a scan to ID2 on a thread of its own, so that the thread that
// reads the file in order does not wait for SQLite. Rows are handed over in file order and
// written in that order through the index's one connection, which nothing else may use until
// Finish has returned. The writer also gathers every row handed over into sorted runs, for the
// tables made at the end: the sorting and spilling run on its thread, not on the reading one.
//
// The queue holds a few batches: a reader that runs ahead of the writer waits for room rather
// than piling up rows. A failed write is reported by the next hand-over and by Finish; the
// index keeps the error as any failed write leaves it.
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "scan/BlockCopyRuns.h"
#include "scan/IndexRows.h"

namespace pelmora {

class ScanIndexDb;

class BlockCopyWriter {
  public:
    static constexpr std::size_t kQueuedBatches = 8;

    explicit BlockCopyWriter(ScanIndexDb& db);
    BlockCopyWriter(const BlockCopyWriter&) = delete;
    BlockCopyWriter& operator=(const BlockCopyWriter&) = delete;
    ~BlockCopyWriter();

    // Takes the rows, waiting while the queue is full, and leaves rows empty, often with the
    // capacity of an earlier batch. False once a write failed.
    bool Hand(std::vector<PackedBlockRow>& rows);
    // Writes what is queued and ends the thread: false when any write failed. An exception
    // thrown while writing reaches the caller here.
    bool Finish();
    // After Finish: every row handed over.
    BlockCopyRuns TakeRuns() { return std::move(all_); }

  private:
    void Run();
    // Lets the thread write what is queued and joins it.
    void Stop();

    ScanIndexDb& db_;
    std::mutex lock_;
    std::condition_variable roomOrFailure_;
    std::condition_variable rowsOrEnd_;
    std::deque<std::vector<PackedBlockRow>> queued_;
    std::vector<std::vector<PackedBlockRow>> spare_;  // written batches, kept for their memory
    bool ending_ = false;
    bool failed_ = false;
    std::exception_ptr error_;
    BlockCopyRuns all_;  // the writer thread's until Finish
    std::thread thread_;
};

}  // namespace pelmora
