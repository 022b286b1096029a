/*
 * Keeps appended bytes at consecutive offsets: the file holds those below fileBytes_ and the
 * buffer the rest, up to Size(). Append gathers bytes in the buffer and moves them, through
 * WriteToFile, to an unnamed cache file opened on first need; after a failed write, fileFailed_
 * keeps every later byte in the buffer. Read and Overwrite split a range at the seam. View returns
 * buffer bytes in place or refills its window, which Overwrite patches to match.
 */
#include "platform/SpillFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/CacheFolders.h"
#include "platform/FullRead.h"

namespace pelmora {

namespace {

bool PastEnd(uint64_t offset, std::size_t size, uint64_t end, SpillFailure* why) {
    // Written so that no sum can overflow: with end 10, offset 8 and size 3, the size exceeds the
    // 2 bytes left, so the range is past the end.
    if (offset <= end && size <= end - offset) return false;
    if (why != nullptr) *why = {SpillFailure::Kind::PastKeptBytes};
    return true;
}

// Read and Overwrite clear errno before the call, so an errno of 0 after a failed full read means
// the file ended early.
void SetSystemReason(SpillFailure* why) {
    if (why == nullptr) return;
    *why = errno != 0 ? SpillFailure{SpillFailure::Kind::System, errno}
                      : SpillFailure{SpillFailure::Kind::FileEndsEarly};
}

}  // namespace

uint64_t SpillFile::Append(std::span<const uint8_t> bytes) {
    const uint64_t offset = Size();
    // The buffer goes out before it would pass its size, so that it never grows past it; a
    // record as large as the buffer is not copied into it first.
    if (!buffer_.empty() && buffer_.size() + bytes.size() > bufferBytes_ && WriteToFile(buffer_))
        buffer_.clear();
    // With a 1 MiB buffer holding 900 KiB, appending 200 KiB first writes the 900 KiB out, then
    // puts the 200 KiB in the emptied buffer. A 2 MiB record meets an empty buffer and goes
    // straight to the file. A failed write leaves the bytes in the buffer.
    if (buffer_.empty() && bytes.size() >= bufferBytes_ && WriteToFile(bytes)) return offset;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return offset;
}

bool SpillFile::WriteToFile(std::span<const uint8_t> bytes) {
    if (fileFailed_) return false;
    if (!fd_.IsOpen()) fd_.Reset(OpenUnnamedCacheFile());
    if (!fd_.IsOpen() || !WriteFull(fd_.Get(), bytes.data(), bytes.size(), fileBytes_)) {
        // Whatever reached the file before the failure is read from the buffer instead.
        fileFailed_ = true;
        return false;
    }
    fileBytes_ += bytes.size();
    return true;
}

bool SpillFile::Read(uint64_t offset, void* into, std::size_t size, SpillFailure* why) const {
    if (PastEnd(offset, size, Size(), why)) return false;
    auto* out = static_cast<uint8_t*>(into);
    if (offset < fileBytes_) {
        // With 1000 bytes in the file, offset 900 and size 200 read 100 bytes from the file and
        // the other 100 from the start of the buffer.
        const auto fromFile = std::size_t(std::min<uint64_t>(size, fileBytes_ - offset));
        errno = 0;
        if (!ReadFull(fd_.Get(), out, fromFile, offset)) {
            SetSystemReason(why);
            return false;
        }
        out += fromFile;
        offset += fromFile;
        size -= fromFile;
    }
    if (size > 0) std::memcpy(out, buffer_.data() + (offset - fileBytes_), size);
    return true;
}

const uint8_t* SpillFile::Held(uint64_t offset, std::size_t size) const {
    if (offset < fileBytes_ || PastEnd(offset, size, Size(), nullptr)) return nullptr;
    return buffer_.data() + (offset - fileBytes_);
}

std::optional<std::span<const uint8_t>> SpillFile::View(uint64_t offset, std::size_t size,
                                                        SpillFailure* why) {
    if (const uint8_t* held = Held(offset, size)) return std::span(held, size);
    if (offset < windowStart_ || offset + size > windowStart_ + window_.size()) {
        if (PastEnd(offset, size, Size(), why)) return std::nullopt;
        // Records are read back mostly in the order they were kept: one read serves many.
        window_.resize(
            std::size_t(std::min<uint64_t>(std::max(size, readAhead_), Size() - offset)));
        if (!Read(offset, window_.data(), window_.size(), why)) {
            window_.clear();
            return std::nullopt;
        }
        windowStart_ = offset;
    }
    return std::span<const uint8_t>(window_.data() + (offset - windowStart_), size);
}

bool SpillFile::Overwrite(uint64_t offset, std::span<const uint8_t> bytes, SpillFailure* why) {
    if (PastEnd(offset, bytes.size(), Size(), why)) return false;
    std::size_t inFile = 0;
    if (offset < fileBytes_) {
        inFile = std::size_t(std::min<uint64_t>(bytes.size(), fileBytes_ - offset));
        errno = 0;
        if (!WriteFull(fd_.Get(), bytes.data(), inFile, offset)) {
            SetSystemReason(why);
            return false;
        }
    }
    std::copy(bytes.begin() + std::ptrdiff_t(inFile), bytes.end(),
              buffer_.begin() + std::ptrdiff_t(offset + inFile - fileBytes_));
    // What View read back of them before is changed with them.
    const uint64_t from = std::max(offset, windowStart_);
    const uint64_t to = std::min(offset + bytes.size(), windowStart_ + window_.size());
    if (from < to)
        std::memcpy(window_.data() + (from - windowStart_), bytes.data() + (from - offset),
                    std::size_t(to - from));
    return true;
}

}  // namespace pelmora
