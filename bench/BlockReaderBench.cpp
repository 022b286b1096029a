// Block reader throughput: decoded bytes per second of every block of the largest sample file,
// read through the scratch index, beside `cat FILE > /dev/null` on the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace {

using namespace pelmora;

using test::LargestFixture;

void BM_ReadEveryBlock(benchmark::State& state) {
    // The scratch folder receives the index files; it is removed only after the inner block ends,
    // so the frame and its index are gone first.
    const std::filesystem::path scratch = test::MakeScratchDir("pelmora-bench-blocks");
    {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        PstSplitEngine engine;
        const auto trees = test::ReadPstBTrees(LargestFixture());
        // The B-trees give the list of blocks to read, and the index gives where each one lies; if
        // either cannot be built, the benchmark is skipped.
        if (!trees || !test::FillIndexFromBTrees(LargestFixture(), frame, engine)) {
            state.SkipWithError("could not index the fixture");
        } else {
            // The count adds up over every iteration, so SetBytesProcessed gets the total and the
            // library divides it by the elapsed time.
            int64_t bytes = 0;
            for (auto _ : state) {
                for (const BlockRef& listed : trees->Blocks) {
                    // Each block is found through the index, as the reader's callers do.
                    const auto block = ScanIndexOf(frame).FindBlock64(listed.C4Id);
                    // A listed block that the index does not hold is skipped and adds no bytes,
                    // though the blocks counter still counts it.
                    if (!block) continue;
                    const auto decoded =
                        engine.ReadBlock(block->Offset, block->Size, true, 0, block->C4Id);
                    bytes += int64_t(decoded.size());
                    benchmark::DoNotOptimize(decoded.data());
                }
            }
            state.SetBytesProcessed(bytes);
            state.counters["blocks"] = double(trees->Blocks.size());
        }
        // Closes the index before remove_all deletes its files.
        ScanIndexOf(frame).Close();
    }
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_ReadEveryBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole file is piped through cat once per iteration; a nonzero exit marks the run as failed,
// and each iteration counts as the full file size.
void BM_CatFile(benchmark::State& state) {
    const std::string command =
        "cat " + test::ShellQuote(LargestFixture().string()) + " > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(LargestFixture())));
}
BENCHMARK(BM_CatFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
