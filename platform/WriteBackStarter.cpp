/*
 * Written widens one pending span under the mutex. Once 4 MB wait, it starts or wakes a thread
 * that takes the span and asks the kernel to begin writing it out. Stop sets a flag and joins the
 * thread.
 */
#include "platform/WriteBackStarter.h"

#include <fcntl.h>

#include <algorithm>
#include <system_error>

namespace pelmora {

void WriteBackStarter::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WriteBackStarter::Written(uint64_t offset, uint64_t size) {
    std::unique_lock lock(mutex_);
    begin_ = std::min(begin_, offset);
    // The span also covers gaps: writes at 0 and at 10 MB leave everything from 0 onward waiting,
    // so 10 MB counts toward the threshold.
    end_ = std::max(end_, offset + size);
    if (Waiting() < kLeastRequest || failed_ || stopping_) return;
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            failed_ = true;
            return;
        }
    }
    lock.unlock();
    changed_.notify_all();
}

void WriteBackStarter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || Waiting() >= kLeastRequest; });
        if (stopping_) return;
        const uint64_t begin = begin_, end = end_;
        begin_ = UINT64_MAX;
        end_ = 0;
        // The lock is dropped so that the writer can go on recording while the request waits for
        // the disk.
        lock.unlock();
        ::sync_file_range(fd_, off_t(begin), off_t(end - begin), SYNC_FILE_RANGE_WRITE);
        lock.lock();
    }
}

}  // namespace pelmora
