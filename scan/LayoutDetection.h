#pragma once
// Decides a file's PST layout (ANSI, Unicode with 512-byte pages, Unicode with 4 KB pages) by
// looking for the trailers of node B-tree leaf pages; the file header is not trusted: where it
// is used to find the pages sooner, the whole-file scan confirms what it gave.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "format/FileLayout.h"
#include "platform/RegularFile.h"
#include "platform/UniqueFd.h"

namespace pelmora {

struct CMainFrame;
struct ScanResults;
class UiPort;

// What one 32-byte probe window at a multiple of 16 shows.
enum class ProbeHit { None, Unicode512, Ansi, Unicode4k };
ProbeHit ProbeWindow(std::span<const uint8_t, 32> window);
// False for most windows, which then need no ProbeWindow: every window that matches has the
// node B-tree page type twice at 4, 16 or 24. The window's 32 bytes must be readable. Inline:
// it runs for every 16 bytes of a file.
inline bool MayHoldNbtTrailer(const uint8_t* window) {
    constexpr uint16_t kNbtTypes = 0x0101 * static_cast<uint8_t>(PageType::NodeTree);
    auto pair = [window](int at) {
        uint16_t value;
        std::memcpy(&value, window + at, 2);
        return value;
    };
    return pair(16) == kNbtTypes || pair(4) == kNbtTypes || pair(24) == kNbtTypes;
}

struct LayoutHit {
    uint64_t Offset;
    ProbeHit Kind;
};

struct LayoutHits {
    int32_t TotalHits = 0;
    int32_t AnsiHits = 0;
    int32_t UnicodeHits = 0;
    int32_t Page4kHits = 0;
    // The hits past the searched start of the file were taken from the leaf pages of the
    // header's node B-tree rather than from every window: the whole-file scan confirms them.
    bool FromNodeTree = false;
};

// Offset of the first probe window; files shorter than this are never PSTs.
inline constexpr uint64_t kFirstProbeOffset = 0x47F0;
// The first pass ends at this many hits, so the first hits of the file in file order decide.
inline constexpr std::size_t kDecidingHits = 6;
// Detection searches every window of this much of the file from the first window; past it,
// it looks where the header says the node B-tree lies before it searches the rest.
inline constexpr uint64_t kSearchedStartBytes = uint64_t{16} << 20;

// Counts the hits the way eleven probing passes from staggered start offsets would (each pass
// from its start to the end of the file, every pass counting again what earlier passes saw,
// stopping once more than five hits are counted), given the file's hits in file order (the
// first kDecidingHits are enough). stopped: only the first pass counts. onHit runs for every
// hit counted.
LayoutHits CountPassHits(const std::vector<LayoutHit>& hits, bool stopped,
                         const std::function<void()>& onHit = {});

// Counts the hits of the file at fd as CountPassHits does, reading it in large buffered reads:
// the first searchedBytes window by window, then, when they held fewer hits than decide, the
// leaf pages of the header's node B-tree (FromNodeTree), and only when those give no hit the
// rest of the file. stop is polled between reads.
LayoutHits CountNbtLeafHits(int fd, const std::atomic<bool>& stop,
                            const std::function<void()>& onHit = {},
                            uint64_t searchedBytes = kSearchedStartBytes);

// The layout the counted hits decide: NotPst when there is none (scan.Uses4kPages left as it
// was), else Ansi or Unicode, with scan.Uses4kPages set from the 4 KB hits; sets
// scan.LayoutToConfirm from FromNodeTree.
PstFormat DecidePstFormat(const LayoutHits& hits, ScanResults& scan);

// Why a source was not opened, in the port's language: no regular file, or the system's
// reason (systemError, an errno value).
std::string SourceRefusalText(UiPort& ui, const std::string& path, OpenRefusal refusal,
                              int systemError);
// Opens a source file read-only, never waiting on the open; when it cannot be opened, or is
// no regular file (a FIFO, a device, a folder), the user is told which and why (left in *said
// too), and the descriptor is closed.
UniqueFd OpenSourceOrSay(CMainFrame& frame, const std::string& path, std::string* said = nullptr);

// Detects the layout of path: returns 0 (not a PST, or the file cannot be opened: "Error
// opening file." is shown), 1 ANSI or 2 Unicode, stores it in ScanResults::PstFormat and sets
// ScanResults::Uses4kPages (left as it was when nothing is found) and
// ScanResults::LayoutToConfirm. The progress bar (0..6) steps once per counted hit.
int32_t DetectPstFormat(CMainFrame& frame, const std::string& path);

}  // namespace pelmora
