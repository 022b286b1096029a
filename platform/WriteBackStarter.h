#pragma once
// Starts the write-back of a growing file's new bytes while the file is still being written.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace pelmora {

// Without it the page cache holds a large new file dirty until its closing sync, and the disk
// sits idle while the file is built. Submitting pages can itself wait for the disk, so the
// requests go out on a thread of its own and the writer only records what it wrote. A hint:
// the closing sync still writes whatever is left, and without a thread nothing is started.
class WriteBackStarter {
  public:
    // fd stays open until Stop or the starter's end.
    explicit WriteBackStarter(int fd) : fd_(fd) {}
    ~WriteBackStarter() { Stop(); }
    WriteBackStarter(const WriteBackStarter&) = delete;
    WriteBackStarter& operator=(const WriteBackStarter&) = delete;

    // The bytes [offset, offset + size) were just written.
    void Written(uint64_t offset, uint64_t size);
    // Waits for a request in flight and starts no more, so that the file can be closed.
    void Stop();

  private:
    void Run();
    uint64_t Waiting() const { return end_ > begin_ ? end_ - begin_ : 0; }

    // Requests are gathered until at least this many bytes wait, so that the disk gets large
    // writes rather than one per saved message.
    static constexpr uint64_t kLeastRequest = 4u << 20;

    int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t begin_ = UINT64_MAX;  // the span of bytes written and not yet submitted
    uint64_t end_ = 0;
    bool stopping_ = false;
    bool failed_ = false;  // no thread could be started
    std::thread thread_;   // started with the first request
};

}  // namespace pelmora
