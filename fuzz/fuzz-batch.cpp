// Fuzzes the batch readers: the input is read as a batch file and as a batch input text. A
// batch file that loads must survive being written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "app/batch/BatchFile.h"
#include "app/batch/BatchInputFile.h"

namespace {

bool SameEntries(const std::vector<pelmora::SplitJobEntry>& a,
                 const std::vector<pelmora::SplitJobEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Index != b[i].Index || a[i].FileName != b[i].FileName ||
            a[i].SourcePath != b[i].SourcePath || a[i].StartTime != b[i].StartTime ||
            a[i].EndTime != b[i].EndTime || a[i].State != b[i].State ||
            a[i].DestinationFolder != b[i].DestinationFolder ||
            a[i].SplitSizeGb != b[i].SplitSizeGb)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora;
    const std::span<const uint8_t> bytes(data, size);
    const BatchReadResult batch = DecodeBatchFile(bytes, 1252, 42);
    if (!batch.Refusal) {
        const std::list<SplitJobEntry> jobs(batch.Entries.begin(), batch.Entries.end());
        const BatchReadResult again = DecodeBatchFile(EncodeBatchFile(batch.Kind, jobs), 1252, 42);
        if (again.Refusal || again.Kind != batch.Kind || !SameEntries(again.Entries, batch.Entries))
            std::abort();
    } else if (!batch.Entries.empty()) {
        std::abort();  // a refused file never yields part of its entries
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TextBatchReadResult read = ReadTextBatch(text, ClassifyTextBatch(text), 932);
    if (read.Refusal && !read.Entries.empty()) std::abort();
    return 0;
}
