/*
 * Runs the harness split for the damaged-copy tests and reads its outputs back with pffexport.
 * Splits of unchanged sample fixtures, and their readings, are cached once per process. RunSplit
 * sends a damaged copy to the case's scratch each time, but runs each sample once per mode into a
 * shared folder and returns that result from then on. FoldersRead and ValuesRead reuse a reading
 * only when the outputs lie in that shared folder, keyed by their path list. The case scratch and
 * the shared folder are both kept when a test failed.
 */
#include "split/DamagedCopySplit.h"

#include <regex>
#include <utility>

#include "support/ExportWalk.h"
#include "support/Fixtures.h"

namespace pelmora::test {

namespace fs = std::filesystem;

namespace {

using ItemValues = std::vector<std::map<std::string, pststore::test::ItemValue>>;

// The splits of the undamaged samples, made once a process with what the readers make of
// them: the cases hold damaged copies of a few samples against the split of the same sample
// in the same mode, one table of cases often several copies of one sample. The samples are
// read only and no case changes an output, so each such split and reading is the same every
// time. The folder stays, like a case's scratch, when a test failed.
struct SampleSplits {
    fs::path Folder = MakeScratchDir("pelmora-samples");
    // Keyed by source path and mode; every later call for the same pair gets the stored result.
    std::map<std::pair<fs::path, std::string>, HarnessSplit> Splits;
    // Readings keyed by a split's output paths, stored only for outputs under Folder.
    std::map<std::vector<fs::path>, pststore::test::ReaderFolders> Folders;
    std::map<std::vector<fs::path>, ItemValues> Values;

    ~SampleSplits() {
        // Runs at process exit, after every test, so the failure count covers the whole run.
        if (::testing::UnitTest::GetInstance()->failed_test_count() == 0) fs::remove_all(Folder);
    }
    bool Holds(const std::vector<fs::path>& outputs) const {
        // Only the first path is checked and an empty list never counts; the trailing "/" stops a
        // sibling folder whose name merely begins with Folder's name from matching.
        return !outputs.empty() && outputs.front().string().starts_with(Folder.string() + "/");
    }
};

SampleSplits& SharedSampleSplits() {
    // Built on first use and destroyed at exit, which is when the destructor reads the failure
    // count.
    static SampleSplits samples;
    return samples;
}

}  // namespace

void DamagedCopySplit::SetUp() { Scratch = MakeScratchDir("pelmora-damaged"); }

void DamagedCopySplit::TearDown() {
    // A failed case keeps its scratch for inspection.
    if (!HasFailure()) fs::remove_all(Scratch);
}

DamagedCopySplit::Split DamagedCopySplit::RunSplit(const fs::path& source, const std::string& name,
                                                   const std::string& mode) {
    const auto split = [&source, &mode](const fs::path& dest) {
        fs::create_directories(dest);
        return RunHarnessSplit(ShellQuote(source.string()) + " --dest " +
                               ShellQuote(dest.string()) + " " + mode);
    };
    // A source counts as a sample only when it is the fixture path of its own file name; damaged
    // copies never are, so they always split anew into out-<name>.
    if (source != Fixture(source.filename().string())) return split(Scratch / ("out-" + name));
    SampleSplits& samples = SharedSampleSplits();
    const auto key = std::make_pair(source, mode);
    if (const auto made = samples.Splits.find(key); made != samples.Splits.end())
        return made->second;
    // Shared outputs are numbered by how many splits are cached (out-0, out-1, ...), so each new
    // key gets a fresh folder.
    const fs::path dest = samples.Folder / ("out-" + std::to_string(samples.Splits.size()));
    return samples.Splits.emplace(key, split(dest)).first->second;
}

// Expects exit status 1, an incomplete run, exactly one item counted incomplete, and that item
// named in the log.
void DamagedCopySplit::ExpectOneWrittenIncompletely(const Split& split) {
    EXPECT_EQ(split.Status, 1);
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
    const std::string log = split.Log();
    EXPECT_NE(log.find("Item written incompletely, in folder Root/"), std::string::npos) << log;
}

pststore::test::ReaderFolders DamagedCopySplit::FoldersRead(const Split& split,
                                                            const std::string& name) {
    const std::vector<fs::path> outputs = split.OutputPaths();
    SampleSplits& samples = SharedSampleSplits();
    const bool shared = samples.Holds(outputs);
    // A damaged copy's outputs are read again on every call; only shared ones come from the cache.
    if (const auto read = samples.Folders.find(outputs); shared && read != samples.Folders.end())
        return read->second;
    pststore::test::ReaderFolders folders;
    // Each output is read into its own scratch folder, and items of a folder found in several
    // outputs are appended in output order.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const fs::path scratch = Scratch / (name + "-" + std::to_string(i));
        fs::create_directories(scratch);
        const auto run = pststore::test::ReadWithPffExport(outputs[i], scratch);
        EXPECT_EQ(run.Status, 0) << outputs[i];
        for (const auto& [folder, folderItems] : run.Folders) {
            auto& items = folders[folder];
            items.insert(items.end(), folderItems.begin(), folderItems.end());
        }
    }
    if (shared) samples.Folders.emplace(outputs, folders);
    return folders;
}

std::vector<pststore::test::ReaderItem> DamagedCopySplit::ItemsRead(const Split& split,
                                                                    const std::string& name) {
    std::vector<pststore::test::ReaderItem> items;
    for (const auto& [folder, folderItems] : FoldersRead(split, name))
        items.insert(items.end(), folderItems.begin(), folderItems.end());
    return items;
}

ItemValues DamagedCopySplit::ValuesRead(const Split& split, const std::string& name) {
    // Item directories are named by letters followed by five digits, for example Message00001.
    static const std::regex kItemFolder("([A-Za-z]+)[0-9]{5}");
    const std::vector<fs::path> outputs = split.OutputPaths();
    SampleSplits& samples = SharedSampleSplits();
    const bool shared = samples.Holds(outputs);
    if (const auto read = samples.Values.find(outputs); shared && read != samples.Values.end())
        return read->second;
    ItemValues values;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const fs::path target = Scratch / (name + "-values-" + std::to_string(i));
        // The reader's output goes to target plus ".export" and its printed text is discarded;
        // only the exit status is checked.
        EXPECT_EQ(RunCommand("pffexport -q -d -f all -t " + ShellQuote(target.string()) + " " +
                             ShellQuote(outputs[i].string()) + " >/dev/null 2>&1"),
                  0)
            << outputs[i];
        ForEachExportedItem(fs::path(target.string() + ".export"), kItemFolder,
                            [&](const fs::path& item, const std::string&, const std::string&) {
                                // One value map per item, in the order the walk reaches them.
                                values.push_back(pststore::test::ParseItemValues(
                                    pststore::test::ReadFile(item / "ItemValues.txt")));
                            });
    }
    if (shared) samples.Values.emplace(outputs, values);
    return values;
}

}  // namespace pelmora::test
