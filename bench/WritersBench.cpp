// The item writers' speed beside the store's own: the decoded items of the largest sample file,
// repeated to at least 20,000 items, written through the writers into a new store; the same for
// the ANSI-layout sample with the most items through the ANSI writers; then make-big writes
// the Unicode path's volume of mail straight into the store library. Prints items/s and MB/s
// of each and the writers' share of the time.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "support/Fixtures.h"
#include "writers/LayoutItemWriters.h"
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

struct Figures {
    size_t Written = 0;
    size_t Decoded = 0;
    double Seconds = 0;
    double FileMb = 0;
};

// Decodes a source once and writes its items, repeated, through `writers` (the Unicode set of
// the run when null) into the run's store, which is closed at the end.
bool Measure(test::StoreRoundTrip& run, const fs::path& source, ItemWriters* writers, size_t wanted,
             Figures& figures) {
    std::vector<std::unique_ptr<PstItem>> items;
    const bool decoded = test::DecodeEachItem(run, source, [&](PstItem& item) {
        if (test::FolderOfKind(item.Kind).empty()) return;
        items.push_back(std::make_unique<PstItem>(std::move(item)));
    });
    if (!decoded || items.empty()) {
        std::fprintf(stderr, "could not decode %s\n", source.c_str());
        return false;
    }
    run.Engine.Item.EmbeddedSink = nullptr;
    ItemWriters& set = writers ? *writers : run.Writers;
    const auto started = std::chrono::steady_clock::now();
    while (figures.Written < wanted) {
        for (auto& item : items) {
            run.Into(test::FolderOfKind(item->Kind));
            HandOver(run, *item);
            WriteItemOfKind(set, run.Engine, run.Folder, *item, 0);
            ++figures.Written;
        }
    }
    run.Engine.Output.TargetItems.ReleaseDispatch();
    run.Engine.Output.HoldingItems.ReleaseDispatch();
    run.Folder.ReleaseDispatch();
    run.Engine.Output.RdoSession.Logoff();
    figures.Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    figures.Decoded = items.size();
    figures.FileMb = double(fs::file_size(run.Pst)) / (1 << 20);
    return true;
}

void Print(const char* label, const Figures& f) {
    std::printf(
        "%s %zu items (%zu decoded, repeated), %.1f MB file in %.2f s: %.0f items/s, "
        "%.1f MB/s\n",
        label, f.Written, f.Decoded, f.FileMb, f.Seconds, f.Written / f.Seconds,
        f.FileMb / f.Seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const size_t wanted = argc > 1 ? std::stoul(argv[1]) : 20000;
    Figures unicode, ansi;
    {
        test::StoreRoundTrip run;
        if (!run.Ready()) {
            std::fprintf(stderr, "the store library did not load\n");
            return 1;
        }
        if (!Measure(run, test::LargestFixture(), nullptr, wanted, unicode)) return 1;
    }
    {
        LayoutItemWriters writers(PstFormat::Ansi);
        test::StoreRoundTrip run(&writers);
        const fs::path source =
            fs::path(PELMORA_FIXTURES_DIR) / "pst2john-97_outlook_pass12345.pst";
        if (!run.Ready() || !Measure(run, source, &writers, wanted, ansi)) return 1;
    }
    test::StoreRoundTrip scratch;
    const double fileMb = unicode.FileMb;

    // The store alone, the same volume.
    const fs::path big = scratch.Scratch / "big.pst";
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
    Print("writers (Unicode source):", unicode);
    Print("writers (ANSI source):   ", ansi);
    std::printf("make-big: %.0f items, %.1f MB file in %.2f s: %.0f items/s, %.1f MB/s\n", bigItems,
                bigMb, bigSeconds, bigItems / bigSeconds, bigMb / bigSeconds);
    std::printf("time per MB, writers / store alone: %.2f\n",
                (unicode.Seconds / fileMb) / (bigSeconds / bigMb));
    return 0;
}
