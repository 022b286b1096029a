/*
 * Loops pread and pwrite at explicit offsets until the whole range is moved, so the descriptor's
 * own file position is neither used nor changed; a call that a signal interrupted is retried.
 */
#include "platform/FullRead.h"

#include <unistd.h>

#include <cerrno>

namespace pelmora {

std::size_t ReadUpTo(int fd, void* into, std::size_t size, uint64_t offset) {
    auto* bytes = static_cast<uint8_t*>(into);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes + done, size - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // A return of 0 is the end of the file; the short count tells the caller where reading
        // stopped.
        if (got <= 0) break;
        done += std::size_t(got);
    }
    return done;
}

bool WriteFull(int fd, const void* from, std::size_t size, uint64_t offset) {
    const auto* bytes = static_cast<const uint8_t*>(from);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(fd, bytes + done, size - done, off_t(offset + done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += std::size_t(put);
    }
    return true;
}

}  // namespace pelmora
