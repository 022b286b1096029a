/*
 * Works like the write-back starter and also syncs the data. Written widens one pending span, and
 * past 4 MB a thread submits it. After every 64 MB submitted, the thread calls fdatasync. The
 * first failed sync's error is kept under the mutex for Stop to return after the thread is joined.
 */
#include "platform/WriteBehind.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace pelmora {

int WriteBehind::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    return failure_;
}

void WriteBehind::Written(uint64_t offset, uint64_t size) {
    std::unique_lock lock(mutex_);
    begin_ = std::min(begin_, offset);
    end_ = std::max(end_, offset + size);
    if (Waiting() < kLeastRequest || noThread_ || stopping_) return;
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            noThread_ = true;
            return;
        }
    }
    lock.unlock();
    changed_.notify_all();
}

void WriteBehind::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || Waiting() >= kLeastRequest; });
        if (stopping_) return;
        const uint64_t begin = begin_, end = end_;
        begin_ = UINT64_MAX;
        end_ = 0;
        lock.unlock();
        // Sending is only a hint; a failed sync is kept for the owner.
        ::sync_file_range(fd_, off_t(begin), off_t(end - begin), SYNC_FILE_RANGE_WRITE);
        sentSinceSync_ += end - begin;
        // The counter is touched only by this thread, so it needs no lock. With 4 MB requests, the
        // sixteenth reaches 64 MB and triggers the sync. The counter then restarts whether the
        // sync succeeded or not.
        const bool synced = sentSinceSync_ < kSyncEvery || ::fdatasync(fd_) == 0;
        const int error = errno;
        if (sentSinceSync_ >= kSyncEvery) sentSinceSync_ = 0;
        lock.lock();
        // Only the first failure is kept. If errno reads 0 after a failed sync, EIO is kept so
        // that Stop never reports the failure as 0.
        if (!synced && failure_ == 0) failure_ = error != 0 ? error : EIO;
    }
}

}  // namespace pelmora
