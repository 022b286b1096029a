#pragma once
// The whole-file index scan of one source PST, driven from a worker: reads the file, fills a
// new scratch index (ID1, ID2, the partitions, COMBINED), detects the block encoding and tells
// the frame. ScanResults::PstFormat and ScanResults::Uses4kPages choose the layout.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

struct CMainFrame;

struct ScanOptions {
    // Chunk size of the file reads; by default from the available memory.
    std::optional<std::size_t> ChunkBytes;
    // Threads that read and search the file; by default as many as pay on this machine.
    std::optional<unsigned> Threads;
    // Largest size of the index in database pages; unlimited by default.
    std::optional<uint32_t> MaxIndexPages;
};

// True when the index at ScanResults::IndexPath is complete and closed. Every other end (the
// file cannot be opened, the index cannot be made or written, not a PST, a cancel) shows its
// message where it has one, puts the form back to idle, leaves no index behind and clears
// ScanResults::IndexPath. UM_SCAN_FINISHED is sent after a complete or cancelled scan unless
// the run belongs to a multiple-file job.
bool ScanPstIndex(CMainFrame& frame, const std::string& path, const ScanOptions& options = {});

// The bCryptMethod byte of the file header of that layout; 0 when it cannot be read.
uint8_t HeaderCryptMethod(int fd, bool unicode);
// False only when the header's fAMapValid says the allocation maps are not valid.
bool HeaderAllocationMapsValid(int fd, bool unicode);

}  // namespace pelmora
