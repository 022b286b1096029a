/*
 * Offsets count the file's bytes first and the buffer's after them, so an offset stays valid when
 * its bytes move from the buffer to the file. Append fills the buffer and WriteOut moves it out at
 * kBufferBytes. View and Overwrite compare an offset with fileBytes_ to choose the buffer or the
 * file, and read the file through a window that Overwrite keeps current. A range across both is
 * refused.
 */
#include "pststore/RowSpill.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "format/FullRead.h"
#include "platform/CacheFolders.h"

namespace pelmora::pststore {

// Example: with 2 MiB in the file and 300 bytes buffered, the new bytes start at offset 2097452.
// Once a write has failed, the buffer only grows.
uint64_t RowSpill::Append(std::span<const uint8_t> bytes) {
    const uint64_t offset = fileBytes_ + buffer_.size();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    if (buffer_.size() >= kBufferBytes && !fileFailed_) WriteOut();
    return offset;
}

void RowSpill::WriteOut() {
    if (!fd_.IsOpen()) fd_.Reset(OpenUnnamedCacheFile());
    if (!fd_.IsOpen() || !WriteFull(fd_.Get(), buffer_.data(), buffer_.size(), fileBytes_)) {
        // Whatever reached the file before the failure is read from the buffer instead.
        fileFailed_ = true;
        return;
    }
    // The buffer's bytes now count toward the file, so the offsets already handed out for them
    // still hold.
    fileBytes_ += buffer_.size();
    buffer_.clear();
}

Result<std::span<const uint8_t>> RowSpill::View(uint64_t offset, size_t size) {
    if (offset >= fileBytes_) {
        const uint64_t at = offset - fileBytes_;
        if (at + size > buffer_.size()) return StoreError{"a table row lies past the kept rows"};
        return std::span<const uint8_t>(buffer_.data() + at, size);
    }
    if (offset + size > fileBytes_) return StoreError{"a table row lies across the kept rows"};
    if (offset < windowStart_ || offset + size > windowStart_ + window_.size()) {
        // Rows are read back mostly in the order they were kept: one read serves many.
        window_.resize(size_t(std::min<uint64_t>(std::max(size, readAhead_), fileBytes_ - offset)));
        // Cleared so that a short read that sets no error is reported as the file ending early.
        errno = 0;
        if (!ReadFull(fd_.Get(), window_.data(), window_.size(), offset)) {
            const int error = errno;
            window_.clear();
            return StoreError{std::string("the kept table rows could not be read back: ") +
                              (error != 0 ? std::strerror(error) : "the file ends early")};
        }
        windowStart_ = offset;
    }
    return std::span<const uint8_t>(window_.data() + (offset - windowStart_), size);
}

Status RowSpill::Overwrite(uint64_t offset, std::span<const uint8_t> bytes) {
    if (offset >= fileBytes_) {
        const uint64_t at = offset - fileBytes_;
        if (at + bytes.size() > buffer_.size()) return Status::Fail("a change past the kept bytes");
        std::copy(bytes.begin(), bytes.end(), buffer_.begin() + ptrdiff_t(at));
        return Status::Ok();
    }
    if (offset + bytes.size() > fileBytes_) return Status::Fail("a change across the kept bytes");
    if (!WriteFull(fd_.Get(), bytes.data(), bytes.size(), offset))
        return Status::Fail(std::string("the kept bytes could not be changed: ") +
                            std::strerror(errno));
    // What was read back of them before is changed with them.
    const uint64_t windowEnd = windowStart_ + window_.size();
    for (size_t i = 0; i < bytes.size(); ++i)
        if (offset + i >= windowStart_ && offset + i < windowEnd)
            window_[size_t(offset + i - windowStart_)] = bytes[i];
    return Status::Ok();
}

}  // namespace pelmora::pststore
