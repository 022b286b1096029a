#include "scan/LayoutDetection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "app/state/MainFrame.h"
#include "format/FullRead.h"
#include "platform/UniqueFd.h"

namespace pelmora {
namespace {

// Code c of a pass starts at 0x47F0 + 16 c.
constexpr std::array<uint64_t, 11> kPassCodes = {0, 2, 4, 8, 12, 16, 20, 24, 28, 30, 31};
constexpr int32_t kEnoughHits = 5;  // detection ends once the total exceeds this
constexpr std::size_t kReadBytes = 1 << 20;
constexpr std::size_t kWindow = 32;
constexpr std::size_t kStep = 16;

struct Hit {
    uint64_t Offset;
    ProbeHit Kind;
};

bool AtMost(uint8_t value, int8_t limit) { return static_cast<int8_t>(value) <= limit; }

// Hits of the first pass in file order, ending after the first hits that already decide, or
// every hit of the file when there are fewer.
std::vector<Hit> CollectHits(int fd, uint64_t fileSize, const std::atomic<int32_t>& stop) {
    std::vector<Hit> hits;
    if (fileSize < kFirstProbeOffset) return hits;
    // One buffer for a small file; windows stay on the 16-byte grid from buffer to buffer.
    const uint64_t span = (fileSize - kFirstProbeOffset) / kStep * kStep + kStep;
    std::vector<uint8_t> buffer(std::min<uint64_t>(kReadBytes, span) + kWindow);
    const std::size_t step = buffer.size() - kWindow;
    // Windows start at every multiple of 16 from the first offset up to the file size itself
    // (that last window reads nothing).
    for (uint64_t base = kFirstProbeOffset; base <= fileSize; base += step) {
        if (stop.load(std::memory_order_relaxed) != 0) break;
        std::fill(buffer.begin(), buffer.end(), 0);
        ReadUpTo(fd, buffer.data(), buffer.size(), base);
        for (std::size_t at = 0; at < step && base + at <= fileSize; at += kStep) {
            ProbeHit kind = ProbeWindow(std::span<const uint8_t, kWindow>(&buffer[at], kWindow));
            if (kind == ProbeHit::None) continue;
            hits.push_back({base + at, kind});
            if (hits.size() > static_cast<std::size_t>(kEnoughHits)) return hits;
        }
    }
    return hits;
}

}  // namespace

ProbeHit ProbeWindow(std::span<const uint8_t, 32> w) {
    if (AtMost(w[8], 15) && w[9] == 0x0F && w[10] == 0x20 && w[11] == 0 && w[16] == 0x81 &&
        w[17] == 0x81) {
        return ProbeHit::Unicode512;
    }
    if (AtMost(w[0], 31) && w[1] == 0x1F && w[2] == 0x10 && w[3] == 0 && w[4] == 0x81 &&
        w[5] == 0x81) {
        return ProbeHit::Ansi;
    }
    if (AtMost(w[8], 126) && w[10] == 0x7E && w[12] == 0x20 && w[14] == 0 && w[24] == 0x81 &&
        w[25] == 0x81) {
        return ProbeHit::Unicode4k;
    }
    return ProbeHit::None;
}

LayoutHits CountNbtLeafHits(int fd, const std::atomic<int32_t>& stop,
                            const std::function<void()>& onHit) {
    LayoutHits counts;
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size < 0) return counts;
    const std::vector<Hit> hits = CollectHits(fd, static_cast<uint64_t>(info.st_size), stop);
    // Replay the passes over the hits: a pass from start counts every hit at or after it. A
    // stop ends the first pass where it was noticed and starts no other.
    const bool stopped = stop.load(std::memory_order_relaxed) != 0;
    for (uint64_t code : kPassCodes) {
        if (stopped && code != kPassCodes[0]) break;
        const uint64_t start = kFirstProbeOffset + kStep * code;
        for (const Hit& hit : hits) {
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
            if (counts.TotalHits > kEnoughHits) return counts;
        }
    }
    return counts;
}

int OpenPstFileForRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int32_t DetectPstFormat(CMainFrame& frame, const std::string& path) {
    UniqueFd file(OpenPstFileForRead(path));
    if (!file.IsOpen()) {
        ShowMessageDialog(frame, "Pelmora", "Error opening file.", MessageBoxKind::Information,
                          true);
        frame.PstFormat = PstFormat::NotPst;
        return 0;
    }
    frame.Ui.SetProgressRange(FormControl::ProgressBar, 0, 6);
    frame.Ui.SetProgressPosition(FormControl::ProgressBar, 0);
    frame.Ui.SetProgressStep(FormControl::ProgressBar, 1);
    const LayoutHits hits = CountNbtLeafHits(file.Get(), frame.StopRequested, [&frame] {
        frame.Ui.StepProgress(FormControl::ProgressBar);
    });
    frame.PstFormat = DecidePstFormat(hits, frame.Uses4kPages);
    return static_cast<int32_t>(frame.PstFormat);
}

PstFormat DecidePstFormat(const LayoutHits& hits, int32_t& uses4kPages) {
    if (hits.TotalHits == 0) return PstFormat::NotPst;
    uses4kPages = hits.Page4kHits > 0 ? 1 : 0;
    return (hits.Page4kHits == 0 && hits.AnsiHits > hits.UnicodeHits) ? PstFormat::Ansi
                                                                      : PstFormat::Unicode;
}

}  // namespace pelmora
