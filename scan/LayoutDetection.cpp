#include "scan/LayoutDetection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "format/BtreePage.h"
#include "platform/FullRead.h"
#include "platform/RegularFile.h"
#include "platform/UniqueFd.h"
#include "scan/NodeTreeLeafHits.h"
#include "scan/OrderedPieces.h"
#include "state/MainFrame.h"
#include "state/SystemErrors.h"

namespace pelmora {
namespace {

// Code c of a pass starts at 0x47F0 + 16 c.
constexpr std::array<uint64_t, 11> kPassCodes = {0, 2, 4, 8, 12, 16, 20, 24, 28, 30, 31};
constexpr std::size_t kReadBytes = 1 << 20;
constexpr std::size_t kPartBytes = 1 << 17;
constexpr std::size_t kWindow = 32;
constexpr std::size_t kStep = 16;

bool AtMost(uint8_t value, int8_t limit) { return static_cast<int8_t>(value) <= limit; }

// Hits of the windows from `from` (a window offset) up to `to` in file order, ending after
// `wanted` hits. Windows start at every multiple of 16 up to the file size itself (that last
// window reads nothing). Pieces of the file are searched on several threads and their hits
// taken in file order.
std::vector<LayoutHit> CollectHits(int fd, uint64_t fileSize, uint64_t from, uint64_t to,
                                   std::size_t wanted, const std::atomic<bool>& stop) {
    std::vector<LayoutHit> hits;
    to = std::min(to, fileSize + 1);
    if (from >= to || wanted == 0) return hits;
    const uint64_t windows = (to - from + kStep - 1) / kStep;
    constexpr uint64_t kPieceWindows = kReadBytes / kStep;
    constexpr uint64_t kPartWindows = kPartBytes / kStep;
    const auto pieces = static_cast<std::size_t>((windows + kPieceWindows - 1) / kPieceWindows);
    const unsigned threads = PieceThreads();
    std::vector<std::vector<uint8_t>> buffers(std::min<std::size_t>(threads, pieces));
    auto search = [&](std::size_t piece, unsigned worker) {
        std::vector<LayoutHit> found;
        if (stop.load(std::memory_order_relaxed)) return found;
        const uint64_t base = from + piece * kReadBytes;
        const uint64_t count = std::min(kPieceWindows, windows - piece * kPieceWindows);
        std::vector<uint8_t>& buffer = buffers[worker];
        // The piece is read a part at a time into a buffer small enough to stay in the core's
        // cache while it is searched.
        for (uint64_t part = 0; part < count; part += kPartWindows) {
            const uint64_t windowsInPart = std::min(kPartWindows, count - part);
            const uint64_t start = base + part * kStep;
            // The last window reaches 16 bytes past the next window's start; bytes past the end
            // of the file read as zeros.
            buffer.resize(windowsInPart * kStep + kWindow);
            const std::size_t got = ReadUpTo(fd, buffer.data(), buffer.size(), start);
            std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.end(), 0);
            for (uint64_t at = 0; at < windowsInPart * kStep; at += kStep) {
                if (!MayHoldNbtTrailer(&buffer[at])) continue;
                ProbeHit kind =
                    ProbeWindow(std::span<const uint8_t, kWindow>(&buffer[at], kWindow));
                if (kind == ProbeHit::None) continue;
                found.push_back({start + at, kind});
                if (found.size() == wanted) return found;
            }
        }
        return found;
    };
    auto take = [&](std::size_t, const std::vector<LayoutHit>& found) {
        for (const LayoutHit& hit : found) {
            hits.push_back(hit);
            if (hits.size() == wanted) return false;
        }
        return stop.load(std::memory_order_relaxed) == 0;
    };
    ForEachPieceInOrder<std::vector<LayoutHit>>(pieces, threads, search, take);
    return hits;
}

}  // namespace

ProbeHit ProbeWindow(std::span<const uint8_t, 32> w) {
    if (AtMost(w[8], 15) && w[9] == 0x0F && w[10] == 0x20 && w[11] == 0 &&
        TrailerNamesType(&w[16], PageType::NodeTree)) {
        return ProbeHit::Unicode512;
    }
    if (AtMost(w[0], 31) && w[1] == 0x1F && w[2] == 0x10 && w[3] == 0 &&
        TrailerNamesType(&w[4], PageType::NodeTree)) {
        return ProbeHit::Ansi;
    }
    if (AtMost(w[8], 126) && w[10] == 0x7E && w[12] == 0x20 && w[14] == 0 &&
        TrailerNamesType(&w[24], PageType::NodeTree)) {
        return ProbeHit::Unicode4k;
    }
    return ProbeHit::None;
}

LayoutHits CountPassHits(const std::vector<LayoutHit>& hits, bool stopped,
                         const std::function<void()>& onHit) {
    // A pass from start counts every hit at or after it. A stop ends the first pass where it
    // was noticed and starts no other.
    LayoutHits counts;
    for (uint64_t code : kPassCodes) {
        if (stopped && code != kPassCodes[0]) break;
        const uint64_t start = kFirstProbeOffset + kStep * code;
        for (const LayoutHit& hit : hits) {
            if (hit.Offset < start) continue;
            ++counts.TotalHits;
            switch (hit.Kind) {
                case ProbeHit::Unicode512:
                    ++counts.UnicodeHits;
                    break;
                case ProbeHit::Ansi:
                    ++counts.AnsiHits;
                    break;
                case ProbeHit::Unicode4k:
                    ++counts.Page4kHits;
                    break;
                case ProbeHit::None:
                    break;
            }
            if (onHit) onHit();
            if (counts.TotalHits >= static_cast<int32_t>(kDecidingHits)) return counts;
        }
    }
    return counts;
}

LayoutHits CountNbtLeafHits(int fd, const std::atomic<bool>& stop,
                            const std::function<void()>& onHit, uint64_t searchedBytes) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size < 0) return {};
    const auto fileSize = static_cast<uint64_t>(info.st_size);
    const uint64_t searchedEnd = kFirstProbeOffset + searchedBytes / kStep * kStep;
    std::vector<LayoutHit> hits =
        CollectHits(fd, fileSize, kFirstProbeOffset, searchedEnd, kDecidingHits, stop);
    bool fromTree = false;
    if (hits.size() < kDecidingHits && searchedEnd <= fileSize &&
        !stop.load(std::memory_order_relaxed)) {
        // The hits the rest of the file holds first are most likely those of the node
        // B-tree's own leaf pages; a file whose tree gives none is searched to its end.
        std::vector<LayoutHit> rest =
            NodeTreeLeafHits(fd, fileSize, searchedEnd, kDecidingHits - hits.size());
        fromTree = !rest.empty();
        if (!fromTree) {
            rest = CollectHits(fd, fileSize, searchedEnd, fileSize + 1, kDecidingHits - hits.size(),
                               stop);
        }
        hits.insert(hits.end(), rest.begin(), rest.end());
    }
    LayoutHits counts = CountPassHits(hits, stop.load(std::memory_order_relaxed), onHit);
    counts.FromNodeTree = fromTree;
    return counts;
}

std::string SourceRefusalText(UiPort& ui, const std::string& path, OpenRefusal refusal,
                              int systemError) {
    if (refusal == OpenRefusal::NotRegular) return UiText(ui, sid::NotARegularFile, {path});
    return UiText(ui, sid::ErrorOpeningFileReason, {path, SystemErrorText(ui, systemError)});
}

UniqueFd OpenSourceOrSay(CMainFrame& frame, const std::string& path, std::string* said) {
    OpenRefusal refusal = OpenRefusal::None;
    int error = 0;
    UniqueFd file = OpenRegularFileForRead(path, &refusal, &error);
    if (!file.IsOpen()) {
        const std::string why = SourceRefusalText(frame.Ui, path, refusal, error);
        ShowMessageDialog(frame, UiText(frame.Ui, sid::ProductName), why,
                          MessageBoxKind::Information, true);
        if (said != nullptr) *said = why;
    }
    return file;
}

int32_t DetectPstFormat(CMainFrame& frame, const std::string& path) {
    const UniqueFd file = OpenSourceOrSay(frame, path);
    if (!file.IsOpen()) {
        frame.Scan.PstFormat = PstFormat::NotPst;
        return 0;
    }
    frame.Ui.SetProgressRange(FormControl::ProgressBar, 0, 6);
    frame.Ui.SetProgressPosition(FormControl::ProgressBar, 0);
    frame.Ui.SetProgressStep(FormControl::ProgressBar, 1);
    const LayoutHits hits = CountNbtLeafHits(file.Get(), frame.Run.StopRequested, [&frame] {
        frame.Ui.StepProgress(FormControl::ProgressBar);
    });
    frame.Scan.PstFormat = DecidePstFormat(hits, frame.Scan);
    return static_cast<int32_t>(frame.Scan.PstFormat);
}

PstFormat DecidePstFormat(const LayoutHits& hits, ScanResults& scan) {
    scan.LayoutToConfirm = hits.FromNodeTree;
    if (hits.TotalHits == 0) return PstFormat::NotPst;
    scan.Uses4kPages = hits.Page4kHits > 0;
    return (hits.Page4kHits == 0 && hits.AnsiHits > hits.UnicodeHits) ? PstFormat::Ansi
                                                                      : PstFormat::Unicode;
}

}  // namespace pelmora
