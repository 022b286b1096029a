// Fuzzes the extraction of folders and items and the folder tree on damaged real files, and
// the split with the item writers of its layout on what they decode. The first input byte
// picks a sample file; every further group of five bytes sets one byte of it (a 32-bit offset,
// modulo the file's size, and the new value). The damaged file is scanned whole, runs the
// scan-mode run headless and is then split into a recorded store.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "pststore/RecordingDispatch.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/LogOnHookSession.h"
#include "writers/LayoutItemWriters.h"

namespace {

using namespace pelmora;
namespace fs = std::filesystem;

struct Samples {
    fs::path Folder;
    std::vector<std::vector<uint8_t>> Files;

    Samples() {
        char pattern[] = "/dev/shm/pelmora-fuzz-extract-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        Folder = pattern;
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(PELMORA_FIXTURES_DIR)) {
            if (entry.path().extension() == ".pst" && entry.file_size() <= (1u << 19))
                paths.push_back(entry.path());
        }
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            Files.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }
        if (Files.empty()) std::abort();
    }
    ~Samples() { fs::remove_all(Folder); }
};

const Samples& Shared() {
    static Samples samples;
    return samples;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Samples& samples = Shared();
    std::vector<uint8_t> file = samples.Files[data[0] % samples.Files.size()];
    for (size_t at = 1; at + 5 <= size; at += 5) {
        const uint32_t offset = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
                                (static_cast<uint32_t>(data[at + 3]) << 24);
        file[offset % file.size()] = data[at + 4];
    }
    const fs::path source = samples.Folder / "source.pst";
    const fs::path outputs = samples.Folder / "outputs";
    std::ofstream(source, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.IndexTempFolder = samples.Folder.string();
    frame.Job.SourcePstPath = frame.Job.ScanPstPath = source.string();
    frame.Job.SourceBaseName = "fuzz";
    frame.Run.ScanMode = true;
    frame.Job.Mode = SplitMode::Folders;
    if (DetectPstFormat(frame, source.string()) != 0 && ScanPstIndex(frame, source.string())) {
        PstSplitEngine engine;
        engine.ScanPstFile(frame);
        // The walks over what the extraction found, into recorded store objects.
        auto recorder = std::make_shared<test::DispatchRecorder>();
        LayoutItemWriters ansi(PstFormat::Ansi);
        LayoutItemWriters unicode(PstFormat::Unicode);
        engine.Output.RunSession =
            RdoSessionDispatch(test::FileMakingSession(recorder->MakeObject("Session")));
        engine.Writers =
            frame.Scan.PstFormat == PstFormat::Ansi ? static_cast<ItemWriters*>(&ansi) : &unicode;
        frame.Run.ScanMode = false;
        frame.Run.SplitRun = true;
        // Each output is a real file: they go into a folder of their own, removed below, so
        // that they do not pile up over the run nor lengthen the search for a free name.
        fs::create_directories(outputs);
        frame.SplitTempFolder = outputs.string();
        frame.Job.OutputPstPathBase = (outputs / "out.pst").string();
        engine.SplitPstFile(frame, true);
    }
    std::error_code ignored;
    fs::remove_all(outputs, ignored);
    if (!frame.Scan.IndexPath.empty()) {
        const std::string disk = ScanIndexDb::DiskPathOf(frame.Scan.IndexPath);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(disk + suffix, ignored);
    }
    return 0;
}
