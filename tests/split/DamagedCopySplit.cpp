#include "split/DamagedCopySplit.h"

#include <regex>

#include "support/ExportWalk.h"
#include "support/Fixtures.h"

namespace pelmora::test {

namespace fs = std::filesystem;

void DamagedCopySplit::SetUp() { Scratch = MakeScratchDir("pelmora-damaged"); }

void DamagedCopySplit::TearDown() {
    if (!HasFailure()) fs::remove_all(Scratch);
}

DamagedCopySplit::Split DamagedCopySplit::RunSplit(const fs::path& source, const std::string& name,
                                                   const std::string& mode) {
    const fs::path dest = Scratch / ("out-" + name);
    fs::create_directories(dest);
    return RunHarnessSplit(ShellQuote(source.string()) + " --dest " + ShellQuote(dest.string()) +
                           " " + mode);
}

void DamagedCopySplit::ExpectOneWrittenIncompletely(const Split& split) {
    EXPECT_EQ(split.Status, 1);
    EXPECT_FALSE(split.Summary["completed"].get<bool>());
    EXPECT_EQ(split.Summary["incomplete"].get<int>(), 1);
    const std::string log = split.Log();
    EXPECT_NE(log.find("Item written incompletely, in folder Root/"), std::string::npos) << log;
}

pststore::test::ReaderFolders DamagedCopySplit::FoldersRead(const Split& split,
                                                            const std::string& name) {
    pststore::test::ReaderFolders folders;
    const std::vector<fs::path> outputs = split.OutputPaths();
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
    return folders;
}

std::vector<pststore::test::ReaderItem> DamagedCopySplit::ItemsRead(const Split& split,
                                                                    const std::string& name) {
    std::vector<pststore::test::ReaderItem> items;
    for (const auto& [folder, folderItems] : FoldersRead(split, name))
        items.insert(items.end(), folderItems.begin(), folderItems.end());
    return items;
}

std::vector<std::map<std::string, pststore::test::ItemValue>> DamagedCopySplit::ValuesRead(
    const Split& split, const std::string& name) {
    static const std::regex kItemFolder("([A-Za-z]+)[0-9]{5}");
    std::vector<std::map<std::string, pststore::test::ItemValue>> values;
    const std::vector<fs::path> outputs = split.OutputPaths();
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const fs::path target = Scratch / (name + "-values-" + std::to_string(i));
        EXPECT_EQ(RunCommand("pffexport -q -d -f all -t " + ShellQuote(target.string()) + " " +
                             ShellQuote(outputs[i].string()) + " >/dev/null 2>&1"),
                  0)
            << outputs[i];
        ForEachExportedItem(fs::path(target.string() + ".export"), kItemFolder,
                            [&](const fs::path& item, const std::string&, const std::string&) {
                                values.push_back(pststore::test::ParseItemValues(
                                    pststore::test::ReadFile(item / "ItemValues.txt")));
                            });
    }
    return values;
}

}  // namespace pelmora::test
