#pragma once
// The size of the chunks in which the whole-file scan reads its source.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

// Chunks never grow beyond this, so the scan's memory stays small whatever the machine has.
inline constexpr std::size_t kMaxScanChunkBytes = 32u << 20;

// MemAvailable of a /proc/meminfo text, in bytes.
std::optional<uint64_t> AvailableMemoryBytes(const std::string& meminfo);

// By the available memory: plenty gives large chunks (capped), little gives the smallest
// chunk of one page trailer step (512 bytes, 1,024 with 4 KB pages).
std::size_t ScanChunkSize(std::optional<uint64_t> availableBytes, bool pages4k);
// The same from this machine's /proc/meminfo.
std::size_t ScanChunkSize(bool pages4k);

}  // namespace pelmora
