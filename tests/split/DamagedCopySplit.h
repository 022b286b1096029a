#pragma once
// What the splits of damaged copies of the samples share: a scratch folder kept when a test
// fails, the harness split of a copy (by size into one output unless told otherwise), and the
// items pffexport reads back from what it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pststore/ReaderOutputs.h"
#include "support/HarnessSplit.h"

namespace pelmora::test {

inline constexpr const char* kOneOutputBySize = "--by size --size-bytes 1000000000";

class DamagedCopySplit : public ::testing::Test {
  protected:
    using Split = HarnessSplit;

    void SetUp() override;
    void TearDown() override;

    // pelmora-harness split of source into a destination folder of its own, named after name.
    Split RunSplit(const std::filesystem::path& source, const std::string& name,
                   const std::string& mode = kOneOutputBySize);
    // The items pffexport reads from every output of a split, by folder path.
    pststore::test::ReaderFolders FoldersRead(const Split& split, const std::string& name);
    // The same items in one list.
    std::vector<pststore::test::ReaderItem> ItemsRead(const Split& split, const std::string& name);
    // The values pffexport shows of each item of every output (its ItemValues.txt), in the
    // order it exports them.
    std::vector<std::map<std::string, pststore::test::ItemValue>> ValuesRead(
        const Split& split, const std::string& name);
    // The split wrote one item incompletely, named it in the log and did not say it completed.
    static void ExpectOneWrittenIncompletely(const Split& split);

    std::filesystem::path Scratch;
};

}  // namespace pelmora::test
