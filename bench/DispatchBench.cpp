// Items per second written through the store library's late-bound interface, the way the
// writers drive it (loader, wrappers, one call per property), and the RTF compressor's
// throughput. Each mail has a subject, a body, two recipients, eight properties by tag, a
// named property and a 20 KB attachment.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pststore/RtfCompressor.h"
#include "split/AutomationDate.h"
#include "split/AutomationWrappers.h"
#include "split/RedemptionLoader.h"
#include "support/Fixtures.h"

namespace {

using namespace pelmora;
namespace fs = std::filesystem;

// Each iteration logs on to a fresh PST, creates an Inbox and writes state.range(0) mails into it,
// then logs off and deletes the file; items counts mails over all iterations.
void WriteMailsThroughTheInterface(benchmark::State& state) {
    RedemptionLoader loader;
    // PSTSTORE_LIBRARY_PATH comes from the build; the session is created once and used by every
    // iteration.
    loader.SetDllPath(PSTSTORE_LIBRARY_PATH);
    RdoSessionDispatch session(loader.CreateSession(pststore::kSessionClassId));
    // An empty session means the library or its class could not be created, so nothing below can
    // run.
    if (session.IsEmpty()) {
        state.SkipWithError("the store library did not load");
        return;
    }
    const fs::path scratch = test::MakeScratchDir("pelmora-bench-dispatch");
    const fs::path attachment = scratch / "0data.bin";
    // One 20 KB attachment file is written once and attached to every mail by path.
    std::ofstream(attachment, std::ios::binary) << std::string(20 * 1024, 'x');
    const std::string body(2000, 'b');
    int64_t items = 0;
    int run = 0;
    for (auto _ : state) {
        // The run counter gives each iteration its own file name: out0.pst, out1.pst and so on.
        const fs::path pst = scratch / ("out" + std::to_string(run++) + ".pst");
        session.Call(calls::SessionLogon, {pst.string(), MissingArgument{}, "Pelmora",
                                           MissingArgument{}, MissingArgument{}});
        // Walks session, stores, default store and root folder; each step uses the Value of the
        // previous call's result without checking it.
        DispatchDriver root = session.CallObject(calls::SessionStores)
                                  .Value.CallObject(calls::StoresDefaultStore)
                                  .Value.CallObject(calls::StoreRootFolder)
                                  .Value;
        DispatchDriver inbox = root.CallObject(calls::FolderSubfolders)
                                   .Value.CallObject(calls::SubfoldersAdd, {"Inbox", "IPF.Note"})
                                   .Value;
        // Items are added to the new folder's item collection, which is fetched through the folder
        // wrapper.
        ItemCollectionDispatch target(FolderDispatch(inbox).GetItems().Value);
        for (int i = 0; i < state.range(0); ++i) {
            MapiItemDispatch mail(target.Add("IPM.Note").Value);
            mail.SetMessageClass("IPM.Note");
            mail.SetPropertyByTag(0x0E070003, int32_t{1});
            mail.Call(calls::ItemSubjectPut, {"Mail number " + std::to_string(i)});
            mail.Call(calls::ItemBodyPut, {body});
            RecipientCollectionDispatch recipients(mail.GetRecipients().Value);
            recipients.Add("Ann Smith", "ann@example.org", "SMTP", 1);
            recipients.Add("Bob Jones", "bob@example.org", "SMTP", 2);
            mail.SetPropertyByTag(0x0C1E001F, "SMTP");
            mail.SetPropertyByTag(0x0C1A001F, "Carol Sender");
            mail.SetPropertyByTag(0x00390040, AutomationDateFromFields(2024, 7, 1, 14, 5, 0));
            mail.SetPropertyByTag(0x0E060040, AutomationDateFromFields(2024, 7, 1, 14, 6, 0));
            mail.SetPropertyByTag(0x30080040, AutomationDateFromFields(2024, 7, 1, 14, 6, 0));
            mail.SetPropertyByTag(0x30070040, AutomationDateFromFields(2024, 7, 1, 14, 6, 0));
            mail.SetPropertyByTag(0x0064001F, "SMTP");
            mail.SetPropertyByTag(0x0042001F, "Carol Sender");
            // The returned id, with type bits ORed into its low bits, is the tag that the named
            // value is set under.
            auto named =
                mail.GetNamedPropertyId("{00062008-0000-0000-C000-000000000046}", int32_t{0x8514});
            mail.SetPropertyByTag(named.Value | 0x000B, int32_t{0});
            AttachmentCollectionDispatch(mail.GetAttachments().Value)
                .Add(attachment.string(), 1, 1, "data.bin");
            // Save and then GetEntryId complete each mail as the writers do; the entry id is read
            // only so that its call is part of the measured work.
            mail.SetPostAttachmentFlag(false);
            mail.Save();
            mail.GetEntryId();
            ++items;
        }
        // Logoff comes before the remove, so the store is closed when the file is deleted.
        session.Logoff();
        fs::remove(pst);
    }
    // kIsRate divides the total mails by the elapsed time, giving mails per second.
    state.counters["items/s"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
    fs::remove_all(scratch);
}
// Arg(2000) sets state.range(0), so each iteration writes 2000 mails.
BENCHMARK(WriteMailsThroughTheInterface)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void CompressRtf(benchmark::State& state) {
    // The text starts with an RTF header, and lines of about 42 to 45 bytes are added until it
    // passes 100 KB, which takes about 2,300 lines.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Calibri;}}";
    for (int i = 0; rtf.size() < 100 * 1024; ++i)
        rtf += "\\pard Line " + std::to_string(i) + " of the \\b body\\b0 text.\\par\r\n";
    // The same input is compressed in every iteration; DoNotOptimize keeps the unused result from
    // being optimized away.
    for (auto _ : state) benchmark::DoNotOptimize(pststore::CompressRtf(rtf));
    // Throughput is measured against the uncompressed RTF size.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
}
BENCHMARK(CompressRtf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
