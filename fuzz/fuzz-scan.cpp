// Fuzzes layout detection and the whole-file index scan. The first input byte picks the layout
// (ANSI, Unicode, Unicode with 4 KB pages), the chunk size and the header's allocation-map
// flag; the other bytes become the file from offset 0x4000 on, where the scan begins, behind
// an otherwise empty header.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace {

using namespace pelmora;

constexpr std::size_t kBodyOffset = 0x4000;
constexpr std::size_t kChunks[4] = {512, 1024, 4096, 1 << 20};

struct Folder {
    std::filesystem::path Path;
    Folder() {
        // A memory-backed folder keeps the index writes cheap.
        char pattern[] = "/dev/shm/pelmora-fuzz-scan-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        Path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(Path); }
};

const Folder& Shared() {
    static Folder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t control = data[0];
    const bool unicode = (control & 3) != 0;
    const bool pages4k = (control & 3) == 2;

    std::vector<uint8_t> file(kBodyOffset, 0);
    file[unicode ? 248 : 200] = (control & 0x10) ? 1 : 0;  // fAMapValid
    file[unicode ? 513 : 461] = (control >> 5) % 3;        // bCryptMethod
    file.insert(file.end(), data + 1, data + size);
    const std::filesystem::path source = Shared().Path / "source.pst";
    std::ofstream(source, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.IndexTempFolder = Shared().Path.string();
    frame.Job.SourceBaseName = "fuzz";
    DetectPstFormat(frame, source.string());
    frame.Scan.PstFormat = unicode ? PstFormat::Unicode : PstFormat::Ansi;
    frame.Scan.Uses4kPages = pages4k;
    ScanOptions options;
    options.ChunkBytes = kChunks[(control >> 2) & 3];
    if (ScanPstIndex(frame, source.string(), options)) {
        ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
        for (uint64_t id = 0; id < 64; id += 4) ScanIndexOf(frame).FindBlock64(id);
        ScanIndexOf(frame).Close();
        std::filesystem::remove(ScanIndexDb::DiskPathOf(frame.Scan.IndexPath));
    }
    return 0;
}
