#pragma once
// Where a store keeps bytes it reads again only rarely or when it is closed: the packed bytes of
// its folders' contents-table rows, and the records of its block index. Past a small buffer
// they go to an unnamed temporary file under the user's cache folder (gone with the store, even
// after a crash): a store of any number of messages holds in memory only each row's place.
// Where no such file can be made or written, the bytes simply stay in memory.
#include <cstdint>
#include <span>

#include "platform/UniqueFd.h"
#include "pststore/PropertyValue.h"
#include "pststore/StoreResult.h"

namespace pelmora::pststore {

class RowSpill {
  public:
    // Bytes gathered before they are written out, and read back at a time.
    static constexpr size_t kBufferBytes = 1u << 20;

    // readAhead: bytes read from the file at once when View misses; large where reads follow
    // the order the bytes were kept in, small where they jump about.
    explicit RowSpill(size_t readAhead = kBufferBytes) : readAhead_(readAhead) {}

    // Keeps the bytes; returns the offset they are read back at.
    uint64_t Append(std::span<const uint8_t> bytes);
    // size bytes kept at offset, valid until the next call.
    Result<std::span<const uint8_t>> View(uint64_t offset, size_t size);
    // Puts bytes in place of kept ones of the same length.
    Status Overwrite(uint64_t offset, std::span<const uint8_t> bytes);
    // Bytes held in memory and in the file.
    size_t MemoryBytes() const { return buffer_.capacity() + window_.capacity(); }
    uint64_t FileBytes() const { return fileBytes_; }

  private:
    void WriteOut();

    size_t readAhead_;
    UniqueFd fd_;
    bool fileFailed_ = false;  // no file could be made or written: the buffer keeps the rest
    uint64_t fileBytes_ = 0;   // bytes in the file; the buffer's follow them
    Bytes buffer_;
    uint64_t windowStart_ = 0;  // bytes read back from the file
    Bytes window_;
};

}  // namespace pelmora::pststore
