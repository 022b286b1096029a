// The item writers' speed beside the store's own: the decoded items of the largest sample file,
// repeated to at least 20,000 items, written through the writers into a new store; then
// make-big writes the same volume of mail straight into the store library. Prints items/s and
// MB/s of both and the writers' share of the time.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "support/Fixtures.h"
#include "writers/StoreRoundTrip.h"

namespace {

using namespace pelmora;
namespace fs = std::filesystem;

// Hands an item's embedded messages to the writers as the reader does, deepest first.
void HandOver(test::StoreRoundTrip& run, PstItem& item) {
    for (ItemAttachment& attachment : item.Attachments) {
        if (!attachment.EmbeddedMessage) continue;
        HandOver(run, *attachment.EmbeddedMessage);
        run.Sink.WriteEmbeddedMessage(*attachment.EmbeddedMessage);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const size_t wanted = argc > 1 ? std::stoul(argv[1]) : 20000;
    test::StoreRoundTrip run;
    if (!run.Ready()) {
        std::fprintf(stderr, "the store library did not load\n");
        return 1;
    }
    std::vector<std::unique_ptr<PstItem>> items;
    uint64_t sourceBytes = 0;
    const bool decoded = test::DecodeEachItem(run, test::LargestFixture(), [&](PstItem& item) {
        if (test::FolderOfKind(item.Kind).empty()) return;
        for (const auto& attachment : item.Attachments) sourceBytes += attachment.DataSize;
        items.push_back(std::make_unique<PstItem>(std::move(item)));
    });
    if (!decoded || items.empty()) {
        std::fprintf(stderr, "could not decode %s\n", test::LargestFixture().c_str());
        return 1;
    }
    run.Engine.EmbeddedSink = nullptr;

    const auto started = std::chrono::steady_clock::now();
    size_t written = 0;
    while (written < wanted) {
        for (auto& item : items) {
            run.Into(test::FolderOfKind(item->Kind));
            HandOver(run, *item);
            WriteItemOfKind(run.Writers, run.Engine, FolderDispatch(), *item, 0);
            ++written;
        }
    }
    std::string log;
    run.Engine.TargetItems.ReleaseDispatch();
    run.Engine.HoldingItems.ReleaseDispatch();
    run.Engine.RdoSession.Logoff();
    const double writersSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double fileMb = double(fs::file_size(run.Pst)) / (1 << 20);

    // The store alone, the same volume.
    const fs::path big = run.Scratch / "big.pst";
    std::string output;
    test::RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-big " +
                         test::ShellQuote(big.string()) + " --mb " +
                         std::to_string(int(fileMb + 0.5)),
                     &output);
    const auto figures = nlohmann::json::parse(output, nullptr, false);
    if (figures.is_discarded()) {
        std::fprintf(stderr, "make-big gave no figures\n");
        return 1;
    }
    const double bigSeconds = figures["seconds"].get<double>();
    const double bigMb = figures["file_bytes"].get<double>() / (1 << 20);
    const double bigItems = figures["messages"].get<double>();
    std::printf(
        "writers:  %zu items (%zu decoded, repeated), %.1f MB file in %.2f s: %.0f items/s, %.1f "
        "MB/s\n",
        written, items.size(), fileMb, writersSeconds, written / writersSeconds,
        fileMb / writersSeconds);
    std::printf("make-big: %.0f items, %.1f MB file in %.2f s: %.0f items/s, %.1f MB/s\n", bigItems,
                bigMb, bigSeconds, bigItems / bigSeconds, bigMb / bigSeconds);
    std::printf("time per MB, writers / store alone: %.2f\n",
                (writersSeconds / fileMb) / (bigSeconds / bigMb));
    return 0;
}
