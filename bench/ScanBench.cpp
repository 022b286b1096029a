// Whole-file index scan throughput (MB of source per second) on the largest sample file beside
// `cat FILE > /dev/null` on the same file, with the process's peak memory. Set
// PELMORA_BENCH_SCAN_FILE to a path to measure that file as well; when nothing is there yet, a
// PST of a little over 1 GB (folders of mails with incompressible attachments) is written
// there first with pststore.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "pststore/PstWriter.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"

namespace {

using namespace pelmora;
namespace fs = std::filesystem;

using test::LargestFixture;

// Returns the file named by PELMORA_BENCH_SCAN_FILE, or the largest fixture when the variable is
// unset.
fs::path ChosenFile() {
    const char* chosen = std::getenv("PELMORA_BENCH_SCAN_FILE");
    return chosen != nullptr ? fs::path(chosen) : LargestFixture();
}

// Folders of mails, each with a body and a 100 KB attachment of random bytes.
bool MakeLargePst(const fs::path& path, uint64_t minimumBytes) {
    using namespace pststore;
    // Any failure in creating, saving or closing the file makes the function return false, which
    // may leave a partial file at the path.
    auto created = PstFile::Create(path.string());
    if (!created) return false;
    PstFile& pst = **created;
    // A fixed seed gives the same attachment bytes every time the file is written.
    std::mt19937_64 random(42);
    // One buffer is refilled for each message, so every attachment differs while memory stays at
    // 100 KB.
    Bytes attachment(100 * 1024);
    uint64_t written = 0;
    // Writes folders of up to 1000 mails until the estimated size reaches the minimum; for 1 GiB
    // at 106,400 bytes a mail this is 10,092 mails, so ten full folders and an eleventh with 92.
    for (int folderIndex = 0; written < minimumBytes; ++folderIndex) {
        auto folder =
            pst.CreateFolder(pst.IpmSubtree(), "Folder " + std::to_string(folderIndex), "IPF.Note");
        if (!folder) return false;
        for (int i = 0; i < 1000 && written < minimumBytes; ++i) {
            auto message = pst.CreateMessage(*folder, "IPM.Note");
            if (!message) return false;
            Message& m = **message;
            if (!m.SetProperty(MakeTag(0x0037, PT_UNICODE),
                               PropertyValue::Unicode("Message " + std::to_string(i))) ||
                !m.SetProperty(MakeTag(0x1000, PT_UNICODE),
                               PropertyValue::Unicode(std::string(2000, 'a' + i % 26)))) {
                return false;
            }
            // 100 KB is a multiple of 8, so each 8-byte copy stays inside the buffer.
            for (std::size_t k = 0; k < attachment.size(); k += 8) {
                const uint64_t value = random();
                std::memcpy(&attachment[k], &value, 8);
            }
            Attachment& a = m.AddAttachment();
            if (!a.SetProperty(MakeTag(0x3707, PT_UNICODE), PropertyValue::Unicode("data.bin"))) {
                return false;
            }
            a.SetData(attachment);
            if (!m.Save()) return false;
            // The size is an estimate rather than the real file size: the attachment plus 4000
            // bytes for the rest of the mail.
            written += attachment.size() + 4000;
        }
    }
    return bool(pst.Close());
}

// On Linux, ru_maxrss is the process's peak resident size in kilobytes, so dividing by 1024 gives
// MB; it includes whatever earlier benchmarks used.
double PeakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Detection and the whole scan: file reading, ID1 and ID2, partitions, COMBINED, encoding.
void ScanFile(benchmark::State& state, const fs::path& file) {
    const fs::path scratch = test::MakeScratchDir("pelmora-bench-scan");
    // Each iteration makes a fresh frame and UI, so no detection or scan state carries over; a
    // failure ends the loop.
    for (auto _ : state) {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        frame.Job.SourceBaseName = "bench";
        if (DetectPstFormat(frame, file) == 0 || !ScanPstIndex(frame, file)) {
            state.SkipWithError("the scan failed");
            break;
        }
        // Deletes the index file that this scan wrote, so the next iteration starts from nothing.
        fs::remove(ScanIndexDb::DiskPathOf(frame.Scan.IndexPath));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(file)));
    state.counters["peak_MB"] = PeakMemoryMb();
    fs::remove_all(scratch);
}

void BM_ScanLargestFixture(benchmark::State& state) { ScanFile(state, LargestFixture()); }
BENCHMARK(BM_ScanLargestFixture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanChosenFile(benchmark::State& state) {
    // After the skip, the empty loop still enters the state loop, which the skip ends at once.
    if (std::getenv("PELMORA_BENCH_SCAN_FILE") == nullptr) {
        state.SkipWithError("PELMORA_BENCH_SCAN_FILE not set");
        for (auto _ : state) {
        }
        return;
    }
    // The large PST is written only when nothing exists at the chosen path yet; 1 << 30 is
    // 1,073,741,824 bytes.
    if (!fs::exists(ChosenFile()) && !MakeLargePst(ChosenFile(), uint64_t{1} << 30)) {
        state.SkipWithError("could not write the large PST");
        for (auto _ : state) {
        }
        return;
    }
    ScanFile(state, ChosenFile());
}
// A single iteration, since one scan of a file of about 1 GB is already long.
BENCHMARK(BM_ScanChosenFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void CatFile(benchmark::State& state, const fs::path& file) {
    const std::string command = "cat " + test::ShellQuote(file.string()) + " > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(file)));
}

void BM_CatLargestFixture(benchmark::State& state) { CatFile(state, LargestFixture()); }
BENCHMARK(BM_CatLargestFixture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatChosenFile(benchmark::State& state) {
    if (std::getenv("PELMORA_BENCH_SCAN_FILE") == nullptr) {
        state.SkipWithError("PELMORA_BENCH_SCAN_FILE not set");
        for (auto _ : state) {
        }
        return;
    }
    CatFile(state, ChosenFile());
}
// Three iterations, so that the figure reflects a file already in the page cache as well as the
// first read.
BENCHMARK(BM_CatChosenFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

// BENCHMARK_MAIN supplies main, which parses the benchmark flags and runs every benchmark
// registered above.
BENCHMARK_MAIN();
