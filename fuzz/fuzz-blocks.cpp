// Fuzzes the block reader, the subnode list reader and the compressed-RTF decoder. The input
// is a source file: its first byte picks the layout and the block encoding, and a fixed index
// maps block ids onto overlapping ranges of it, so every read lands on fuzzed bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "SlotIndex.h"
#include "pst/Inflate.h"
#include "pst/Lzfu.h"
#include "pst/StringNormalization.h"
#include "scan/CreateScanDatabase.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace {

using namespace pelmora;

constexpr std::array<uint32_t, 4> kSizes = {8, 64, 200, 1000};
constexpr uint64_t kSlots = 128;
constexpr uint64_t kSlotSpacing = 32;

struct Harness {
    HeadlessUiPort ui;
    CMainFrame frame{ui};
    PstSplitEngine engine;

    Harness() {
        char pattern[] = "/tmp/pelmora-fuzz-blocks-XXXXXX";
        frame.IndexTempFolder = mkdtemp(pattern);
        frame.Job.SourceBaseName = "fuzz";
        if (!CreateScanDatabase(frame)) std::abort();
        if (!fuzz::WriteSlotIndex(ScanIndexOf(frame), kSlots, kSlotSpacing, kSizes)) std::abort();
        engine.MainFrame = &frame;
        // The slots overlap, so no block of theirs carries a trailer; fuzz-extract reads real
        // files with the trailer check.
        engine.Reader.CheckTrailers = false;
        engine.Reader.SourceFd.Reset(memfd_create("fuzz-source", 0));
        if (!engine.Reader.SourceFd.IsOpen()) std::abort();
    }
    ~Harness() {
        ScanIndexOf(frame).Close();
        std::filesystem::remove_all(frame.IndexTempFolder);
    }
};

Harness& Shared() {
    static Harness harness;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Harness& h = Shared();
    const uint8_t control = data[0];
    const std::span<const uint8_t> file(data + 1, size - 1);

    h.engine.Reader.Layout = PstLayout{(control & 1) ? PstFormat::Ansi : PstFormat::Unicode, false};
    h.frame.Scan.CryptMethod = (control >> 1) % 3;
    if (ftruncate(h.engine.Reader.SourceFd.Get(), 0) != 0) return 0;
    if (!file.empty() &&
        pwrite(h.engine.Reader.SourceFd.Get(), file.data(), file.size(), 0) != ssize_t(file.size()))
        return 0;
    h.engine.Reader.SourceSize = int64_t(file.size());

    for (uint64_t k = 0; k < 4; ++k) {
        for (unsigned s = 0; s < 4; ++s) {
            for (bool internal : {false, true}) {
                const auto block =
                    ScanIndexOf(h.frame).FindBlock64(fuzz::SlotBlockId(k, s, internal));
                if (!block) continue;
                h.engine.ReadBlock(block->Offset, block->Size, true, 1, block->C4Id);
                h.engine.ReadBlock(block->Offset, block->Size, (control & 8) != 0, 0, block->C4Id);
                h.engine.ReadBlockDecodeFirst(block->Offset, block->Size, block->C4Id);
                h.engine.ReadSubnodeList(*block);
                h.engine.ReadSubnodeListWithoutTables(*block);
                h.engine.FindSubnode(0x8025, *block);
            }
        }
    }
    DecompressLzfuRtf(file);
    NormalizeStringToUtf8(file);
    InflateBlock(file);
    return 0;
}
