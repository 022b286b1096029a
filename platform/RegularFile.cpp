/*
 * Opens without blocking and checks the type with fstat on the descriptor just opened, so the file
 * checked is the one read; only then is O_NONBLOCK cleared.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace pelmora {

UniqueFd OpenRegularFileForRead(const std::string& path, OpenRefusal* refusal, int* systemError) {
    OpenRefusal ignored = OpenRefusal::None;
    // A null refusal is pointed at a local, so each path below sets why in one way.
    OpenRefusal& why = refusal != nullptr ? *refusal : ignored;
    why = OpenRefusal::None;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0) {
        if (systemError != nullptr) *systemError = errno;
        why = OpenRefusal::CannotOpen;
        return {};
    }
    // NotRegular leaves *systemError untouched, since no system call failed.
    if (!S_ISREG(info.st_mode)) {
        why = OpenRefusal::NotRegular;
        return {};
    }
    // Reads of a regular file never wait anyway; the flag goes so that nothing later sees it.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        if (systemError != nullptr) *systemError = errno;
        why = OpenRefusal::CannotOpen;
        return {};
    }
    return fd;
}

}  // namespace pelmora
