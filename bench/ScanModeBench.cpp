// Scan-mode run throughput: the whole-file scan followed by the extraction of folders and
// items, the fix-ups and the folder tree, in MB of source per second, and the extraction alone
// in items per second; with the process's peak memory. Compare with bench-scan's cat figures.
// Set PELMORA_BENCH_SCAN_FILE to a PST to measure that file as well.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"

namespace {

using namespace pelmora;
namespace fs = std::filesystem;

double PeakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Scans file into a fresh index of the frame; false when the scan failed.
bool ScanWhole(CMainFrame& frame, const fs::path& file) {
    frame.Job.SourcePstPath = frame.Job.ScanPstPath = file.string();
    frame.Job.SourceBaseName = "bench";
    frame.Run.ScanMode = true;
    frame.Job.Mode = SplitMode::Folders;
    return DetectPstFormat(frame, file) != 0 && ScanPstIndex(frame, file);
}

// The items the scan-mode run of the frame's index found; nothing when they cannot be counted.
std::optional<uint32_t> CountItems(CMainFrame& frame) {
    ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
    const std::optional<uint32_t> items =
        ScanIndexOf(frame).ScalarInt("SELECT COUNT(*) FROM COMMON;");
    ScanIndexOf(frame).Close();
    return items;
}

void ScanAndExtract(benchmark::State& state, const fs::path& file) {
    const fs::path scratch = test::MakeScratchDir("pelmora-bench-scanmode");
    uint64_t items = 0;
    for (auto _ : state) {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        if (!ScanWhole(frame, file)) {
            state.SkipWithError("the scan failed");
            break;
        }
        PstSplitEngine engine;
        engine.ScanPstFile(frame);
        if (!frame.Scan.FolderTreeReady) {
            state.SkipWithError("the scan-mode run failed");
            break;
        }
        const std::optional<uint32_t> counted = CountItems(frame);
        fs::remove(ScanIndexDb::DiskPathOf(frame.Scan.IndexPath));
        if (!counted) {
            state.SkipWithError("the index could not be counted");
            break;
        }
        items += *counted;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(file)));
    state.counters["items"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMemoryMb();
    fs::remove_all(scratch);
}

// The extraction, fix-ups and tree alone, each time on a copy of one scanned index.
void ExtractOnly(benchmark::State& state, const fs::path& file) {
    const fs::path scratch = test::MakeScratchDir("pelmora-bench-extract");
    HeadlessUiPort scanUi;
    CMainFrame scanned(scanUi);
    scanned.IndexTempFolder = scratch.string();
    if (!ScanWhole(scanned, file)) {
        state.SkipWithError("the scan failed");
        return;
    }
    const fs::path pristine = ScanIndexDb::DiskPathOf(scanned.Scan.IndexPath);
    const fs::path work = scratch / "work.DAT";
    uint64_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(pristine, work, fs::copy_options::overwrite_existing);
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.Job.SourcePstPath = file.string();
        frame.Scan.PstFormat = scanned.Scan.PstFormat;
        frame.Scan.Uses4kPages = scanned.Scan.Uses4kPages;
        frame.Scan.CryptMethod = scanned.Scan.CryptMethod;
        frame.Scan.IndexPath = work.string();
        frame.Run.ScanMode = true;
        frame.Job.Mode = SplitMode::Folders;
        state.ResumeTiming();
        PstSplitEngine engine;
        engine.ScanPstFile(frame);
        state.PauseTiming();
        const std::optional<uint32_t> counted = CountItems(frame);
        state.ResumeTiming();
        if (!counted) {
            state.SkipWithError("the index could not be counted");
            break;
        }
        items += *counted;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(file)));
    state.counters["items"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMemoryMb();
    fs::remove_all(scratch);
}

using test::LargestFixture;
fs::path MostItemsFixture() { return test::Fixture("pst2john-97_outlook_pass12345.pst"); }

void BM_ScanModeLargestFixture(benchmark::State& state) { ScanAndExtract(state, LargestFixture()); }
BENCHMARK(BM_ScanModeLargestFixture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractLargestFixture(benchmark::State& state) { ExtractOnly(state, LargestFixture()); }
BENCHMARK(BM_ExtractLargestFixture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractMostItems(benchmark::State& state) { ExtractOnly(state, MostItemsFixture()); }
BENCHMARK(BM_ExtractMostItems)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanModeChosenFile(benchmark::State& state) {
    const char* chosen = std::getenv("PELMORA_BENCH_SCAN_FILE");
    if (chosen == nullptr) {
        state.SkipWithError("PELMORA_BENCH_SCAN_FILE not set");
        for (auto _ : state) {
        }
        return;
    }
    ScanAndExtract(state, chosen);
}
BENCHMARK(BM_ScanModeChosenFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
