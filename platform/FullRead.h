#pragma once
// The one way the program reads a range of a file: pread until every byte is there; and its
// twin for writing one.
#include <cstddef>
#include <cstdint>

namespace pelmora {

// Reads up to size bytes at offset into into; the count read, short only at the end of the
// file or on an error.
std::size_t ReadUpTo(int fd, void* into, std::size_t size, uint64_t offset);

// Reads size bytes at offset; false on an error or when the file ends first.
inline bool ReadFull(int fd, void* into, std::size_t size, uint64_t offset) {
    return ReadUpTo(fd, into, size, offset) == size;
}

// Writes size bytes at offset; false on an error (errno tells which) or when no byte goes out.
bool WriteFull(int fd, const void* from, std::size_t size, uint64_t offset);

}  // namespace pelmora
