/*
 * Picks the scan's chunk size from the MemAvailable line of a /proc/meminfo text; plenty of memory
 * gives the cap, little or unknown memory gives 512 or 1,024 bytes.
 */
#include "scan/ScanChunkSize.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace pelmora {

std::optional<uint64_t> AvailableMemoryBytes(const std::string& meminfo) {
    std::istringstream lines(meminfo);
    std::string line;
    while (std::getline(lines, line)) {
        // A prefix test; substr(13) then skips the 13 characters of the label, and only the first
        // such line counts.
        if (line.rfind("MemAvailable:", 0) != 0) continue;
        std::istringstream fields(line.substr(13));
        uint64_t kilobytes = 0;
        if (fields >> kilobytes) return kilobytes * 1024;
        return std::nullopt;
    }
    return std::nullopt;
}

std::size_t ScanChunkSize(std::optional<uint64_t> availableBytes, bool pages4k) {
    const uint64_t available = availableBytes.value_or(0);
    std::size_t chunk = pages4k ? 1024 : 512;
    if (available > 0x20000000) {
        chunk = 256000000;
    } else if (available > 256000000) {
        chunk = 128000000;
    }
    // Both large sizes exceed kMaxScanChunkBytes, so either one yields the cap.
    return std::min(chunk, kMaxScanChunkBytes);
}

std::size_t ScanChunkSize(bool pages4k) {
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    return ScanChunkSize(AvailableMemoryBytes(text.str()), pages4k);
}

}  // namespace pelmora
