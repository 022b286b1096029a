// Item decoding throughput: every message node of the largest sample file decoded into item
// records (items per second, and MB/s of the file), beside `pffexport -q -t DIR FILE` on the
// same file. Google Benchmark reports the median of the repetitions.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "pst/PstItem.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace {

using namespace pelmora;

using test::LargestFixture;

void BM_DecodeEveryItem(benchmark::State& state) {
    const std::filesystem::path scratch = test::MakeScratchDir("pelmora-bench-items");
    {
        HeadlessUiPort ui;
        CMainFrame frame(ui);
        frame.IndexTempFolder = scratch.string();
        PstSplitEngine engine;
        const auto trees = test::ReadPstBTrees(LargestFixture());
        // Without both the B-trees and a filled index there are no nodes or blocks to decode, so
        // the benchmark is skipped.
        if (!trees || !test::FillIndexFromBTrees(LargestFixture(), frame, engine)) {
            state.SkipWithError("could not index the fixture");
        } else {
            // The source's named-property map is loaded once, outside the timed loop, before any
            // item is parsed.
            engine.LoadSourceNamedPropMap(frame);
            int64_t items = 0;
            for (auto _ : state) {
                for (const auto& node : trees->Nodes) {
                    // Only nodes whose id has 0x04 in its low five bits are decoded; every other
                    // node is skipped and not counted.
                    if ((node.NodeId & 0x1F) != 0x04) continue;
                    // The subnode and data blocks are looked up in the index for each node inside
                    // the timed loop, so the lookups are part of the measured time.
                    NodeLocator locator{node.NodeId, node.ParentId,
                                        ScanIndexOf(frame).FindBlock64(node.SubnodeBlockId),
                                        ScanIndexOf(frame).FindBlock64(node.DataBlockId)};
                    auto item = engine.ParseItemNode(locator);
                    benchmark::DoNotOptimize(item.get());
                    // A node that does not parse yields a null item and is not counted.
                    items += item ? 1 : 0;
                }
            }
            state.counters["items/s"] =
                benchmark::Counter(double(items), benchmark::Counter::kIsRate);
            // The bytes figure is the whole file per iteration, even though only the selected
            // nodes are decoded.
            state.SetBytesProcessed(int64_t(state.iterations()) *
                                    int64_t(std::filesystem::file_size(LargestFixture())));
        }
        // Closes the index so that the scratch folder can be removed once the frame is gone.
        ScanIndexOf(frame).Close();
    }
    std::filesystem::remove_all(scratch);
}
// Seven repetitions, and only their aggregate rows are reported.
BENCHMARK(BM_DecodeEveryItem)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Each iteration exports into its own target under scratch (out0, out1 and so on); all of them are
// deleted with scratch at the end.
void BM_Pffexport(benchmark::State& state) {
    const std::filesystem::path scratch = test::MakeScratchDir("pelmora-bench-pffexport");
    int run = 0;
    for (auto _ : state) {
        const std::string target = (scratch / ("out" + std::to_string(run++))).string();
        const std::string command = "pffexport -q -t " + test::ShellQuote(target) + " " +
                                    test::ShellQuote(LargestFixture().string()) +
                                    " > /dev/null 2>&1";
        // All pffexport output is discarded; only a nonzero exit status marks the run as failed.
        if (std::system(command.c_str()) != 0) state.SkipWithError("pffexport failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(LargestFixture())));
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_Pffexport)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
