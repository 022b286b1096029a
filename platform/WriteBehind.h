#pragma once
// Writes a growing file's new bytes out to the disk behind its writer, on a thread of its own.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace pelmora {

// Without it the page cache holds a large new file dirty until its closing sync, the disk sits
// idle while the file is built, and the closing sync then waits for the whole file, also in a
// disk's own write cache. Here every few MB written are sent to the disk and every few dozen
// MB synced, so the closing sync finds little left. Submitting and syncing can wait for the
// disk, so they run on a thread of their own and the writer only records what it wrote.
class WriteBehind {
  public:
    // fd stays open until Stop or the end of the WriteBehind.
    explicit WriteBehind(int fd) : fd_(fd) {}
    ~WriteBehind() { Stop(); }
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // The bytes [offset, offset + size) were just written.
    void Written(uint64_t offset, uint64_t size);
    // Waits for the work in flight and takes no more, so that the file can be closed. The
    // system's error number of the first failed sync, 0 when none failed: the kernel reports a
    // write error to one sync only, so the owner's closing sync may not see it again.
    int Stop();

  private:
    void Run();
    uint64_t Waiting() const { return end_ > begin_ ? end_ - begin_ : 0; }

    // Bytes are sent to the disk in requests of at least this many, so that it gets large
    // writes rather than one per saved message, and synced after this many more.
    static constexpr uint64_t kLeastRequest = 4u << 20;
    static constexpr uint64_t kSyncEvery = 64u << 20;

    int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t begin_ = UINT64_MAX;  // the span of bytes written and not yet sent
    uint64_t end_ = 0;
    uint64_t sentSinceSync_ = 0;  // the thread's own
    bool stopping_ = false;
    bool noThread_ = false;  // none could be started: the closing sync does it all
    int failure_ = 0;
    std::thread thread_;  // started with the first request
};

}  // namespace pelmora
