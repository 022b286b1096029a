#pragma once
// Decides a file's PST layout (ANSI, Unicode with 512-byte pages, Unicode with 4 KB pages) by
// looking for the trailers of node B-tree leaf pages; the file header is not trusted.
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "format/FileLayout.h"

namespace pelmora {

struct CMainFrame;

// What one 32-byte probe window at a multiple of 16 shows.
enum class ProbeHit { None, Unicode512, Ansi, Unicode4k };
ProbeHit ProbeWindow(std::span<const uint8_t, 32> window);

struct LayoutHits {
    int32_t TotalHits = 0;
    int32_t AnsiHits = 0;
    int32_t UnicodeHits = 0;
    int32_t Page4kHits = 0;
};

// Offset of the first probe window; files shorter than this are never PSTs.
inline constexpr uint64_t kFirstProbeOffset = 0x47F0;

// Counts hits the way eleven probing passes from staggered start offsets would (each pass
// from its start to the end of the file, every pass counting again what earlier passes saw,
// stopping once more than five hits are counted) while reading the file only once, in large
// buffered reads. onHit runs for every hit counted; stop is polled between reads.
LayoutHits CountNbtLeafHits(int fd, const std::atomic<bool>& stop,
                            const std::function<void()>& onHit = {});

// The layout the counted hits decide: NotPst when there is none (uses4kPages left as it was),
// else Ansi or Unicode, with uses4kPages set from the 4 KB hits.
PstFormat DecidePstFormat(const LayoutHits& hits, bool& uses4kPages);

// Opens a source file read-only; -1 when it cannot be opened. Descriptor 0 is valid.
int OpenPstFileForRead(const std::string& path);

// Detects the layout of path: returns 0 (not a PST, or the file cannot be opened: "Error
// opening file." is shown), 1 ANSI or 2 Unicode, stores it in ScanResults::PstFormat and sets
// ScanResults::Uses4kPages (left as it was when nothing is found). The progress bar (0..6)
// steps once per counted hit.
int32_t DetectPstFormat(CMainFrame& frame, const std::string& path);

}  // namespace pelmora
