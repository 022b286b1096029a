/*
 * Runs the writer thread that BlockCopyWriter's constructor starts. Hand puts a batch on queued_
 * under lock_ and wakes Run, which writes it to ID2 with the lock released and then adds it to
 * all_. Each emptied batch goes to spare_ so that a later Hand can give its memory back to the
 * reader. Finish stops and joins the thread, then rethrows any captured exception.
 */
#include "scan/BlockCopyWriter.h"

#include "scan/ScanIndexDb.h"

namespace pelmora {

BlockCopyWriter::BlockCopyWriter(ScanIndexDb& db) : db_(db) {
    thread_ = std::thread([this] { Run(); });
}

BlockCopyWriter::~BlockCopyWriter() {
    if (thread_.joinable()) Stop();
}

bool BlockCopyWriter::Hand(std::vector<PackedBlockRow>& rows) {
    {
        std::unique_lock guard(lock_);
        // An empty batch is never queued; it only reports whether a write has failed.
        if (rows.empty()) return !failed_;
        roomOrFailure_.wait(guard, [this] { return failed_ || queued_.size() < kQueuedBatches; });
        if (failed_) return false;
        queued_.push_back(std::move(rows));
        // A moved-from vector is valid but unspecified, so clearing it leaves rows empty.
        rows.clear();
        if (!spare_.empty()) {
            rows = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    rowsOrEnd_.notify_one();
    return true;
}

void BlockCopyWriter::Stop() {
    {
        std::lock_guard guard(lock_);
        ending_ = true;
    }
    rowsOrEnd_.notify_one();
    thread_.join();
}

bool BlockCopyWriter::Finish() {
    Stop();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return !failed_;
}

void BlockCopyWriter::Run() {
    std::unique_lock guard(lock_);
    for (;;) {
        rowsOrEnd_.wait(guard, [this] { return ending_ || !queued_.empty(); });
        // The queue is empty here only once ending_ is set, so every queued batch is written
        // before the thread returns.
        if (queued_.empty()) return;
        std::vector<PackedBlockRow> batch = std::move(queued_.front());
        queued_.pop_front();
        guard.unlock();
        bool written = false;
        try {
            written = db_.AppendBlockCopies(batch);
            if (written) all_.Add(batch);
        } catch (...) {
            written = false;
            error_ = std::current_exception();
        }
        batch.clear();
        guard.lock();
        spare_.push_back(std::move(batch));
        if (!written) {
            // Whatever is still queued is never written: the scan fails at its next hand-over.
            failed_ = true;
            queued_.clear();
            guard.unlock();
            // Wakes a Hand waiting for room, so it sees failed_ and returns false.
            roomOrFailure_.notify_one();
            return;
        }
        guard.unlock();
        roomOrFailure_.notify_one();
        guard.lock();
    }
}

}  // namespace pelmora
