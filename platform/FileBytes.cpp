/*
 * Reads a whole regular file into memory under a size limit, and replaces a file by writing a
 * temporary beside it, syncing it and renaming it over the target. WriteAll is the write loop
 * behind the replacement, and both loops retry a call that a signal interrupted.
 */
#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/UniqueFd.h"

namespace pelmora {

namespace {

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;  // nothing taken for a non-empty write: the disk is full
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t maxBytes) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // The size from fstat caps the read: bytes that a growing file gains after this are not read.
    // An empty file gives an empty vector whatever the limit.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // the file shrank meanwhile: keep what is there
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                           std::error_code* error) {
    const auto failed = [error](int code) {
        if (error != nullptr) *error = std::error_code(code, std::generic_category());
        return false;
    };
    std::string temporary = path + ".XXXXXX";
    // mkostemp rewrites the six X's in temporary itself, so the string then names the file it
    // created.
    UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.IsOpen()) return failed(errno);
    // mkostemp creates the file 0600; a saved document gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.Get(), 0666 & ~mask);
    int code = WriteAll(fd.Get(), bytes);
    // fsync runs only after a full write and before the rename, so the new contents are synced
    // before the name points at them.
    if (code == 0 && ::fsync(fd.Get()) != 0) code = errno;
    fd.Reset();
    if (code == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
    // A failed rename also leaves the temporary behind, so it is unlinked on each failure after
    // mkostemp succeeded.
    if (code != 0) {
        ::unlink(temporary.c_str());
        return failed(code);
    }
    if (error != nullptr) error->clear();
    return true;
}

}  // namespace pelmora
