#pragma once
// Opening a file that is to be read as a file: a source, a batch. A pipe, a device or a folder
// in its place is refused, and the open never waits: opening a FIFO for reading blocks until a
// writer comes, which may be never.
#include <string>

#include "platform/UniqueFd.h"

namespace pelmora {

// Why a file was not opened: it cannot be opened, or it is no regular file.
enum class OpenRefusal { None, CannotOpen, NotRegular };

// path opened read-only when it is a regular file (a link to one counts); closed otherwise,
// with the reason in *refusal when given, and the system's error number of a file that cannot
// be opened in *systemError when given.
UniqueFd OpenRegularFileForRead(const std::string& path, OpenRefusal* refusal = nullptr,
                                int* systemError = nullptr);

}  // namespace pelmora
