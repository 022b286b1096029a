#pragma once
// Bytes kept for reading back later, appended one record after another: past a buffer they go to
// an unnamed temporary file under the user's cache folder (gone with the owner, even after a
// crash), so that a keeper of any number of records holds in memory only about a buffer's worth.
// Where no such file can be made or written, the bytes simply stay in memory and read back the
// same way. A record is read back by the offset Append returned; a range may run across the
// records and across the seam between the file and the buffer.
//
// Append, View and Overwrite are for one thread at a time; once nothing is appended any more,
// Read may be called from several threads at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/UniqueFd.h"

namespace pelmora {

// Why kept bytes could not be read back or changed: a range past them, a file that ended
// early, or the system's error.
struct SpillFailure {
    enum class Kind : uint8_t { PastKeptBytes, FileEndsEarly, System };
    Kind What = Kind::System;
    int Error = 0;  // the system's error number (errno), for System
};

class SpillFile {
  public:
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;

    // bufferBytes: bytes gathered before they are written out; a record that fills a buffer on
    // its own goes to the file at once. readAhead: bytes View reads from the file at once when
    // it misses: large where reads follow the order the bytes were kept in, small where they
    // jump about.
    explicit SpillFile(std::size_t bufferBytes = kBufferBytes, std::size_t readAhead = kBufferBytes)
        : bufferBytes_(bufferBytes), readAhead_(readAhead) {}

    // Keeps the bytes after those kept before; returns the offset they are read back at.
    uint64_t Append(std::span<const uint8_t> bytes);
    uint64_t Append(const void* bytes, std::size_t size) {
        return Append(std::span(static_cast<const uint8_t*>(bytes), size));
    }

    // Copies size bytes kept at offset into into; false when they pass the end of the kept
    // bytes or the file cannot be read back, with the reason in *why when given.
    bool Read(uint64_t offset, void* into, std::size_t size, SpillFailure* why = nullptr) const;
    // size bytes kept at offset: in place where they are in the buffer, else from a window read
    // back at once. Valid until the next call of any member but Read; nothing (with the reason
    // in *why) where Read would fail.
    std::optional<std::span<const uint8_t>> View(uint64_t offset, std::size_t size,
                                                 SpillFailure* why = nullptr);
    // Puts bytes in place of kept ones of the same length; false as Read is.
    bool Overwrite(uint64_t offset, std::span<const uint8_t> bytes, SpillFailure* why = nullptr);

    // Bytes kept in all, in memory (buffer and window) and in the file.
    uint64_t Size() const { return fileBytes_ + buffer_.size(); }
    std::size_t MemoryBytes() const { return buffer_.capacity() + window_.capacity(); }
    uint64_t FileBytes() const { return fileBytes_; }

  private:
    // The size bytes at offset where they are all in the buffer; null otherwise.
    const uint8_t* Held(uint64_t offset, std::size_t size) const;
    // Puts bytes at the end of the file; false (and no more tries) when it cannot.
    bool WriteToFile(std::span<const uint8_t> bytes);

    std::size_t bufferBytes_;
    std::size_t readAhead_;
    UniqueFd fd_;
    bool fileFailed_ = false;  // no file could be made or written: the buffer keeps the rest
    uint64_t fileBytes_ = 0;   // bytes in the file; the buffer's follow them
    std::vector<uint8_t> buffer_;
    uint64_t windowStart_ = 0;  // bytes View read back from the file
    std::vector<uint8_t> window_;
};

}  // namespace pelmora
