/*
 * Runs the `pelmora-harness blocks` command on a sample file and checks its output, one JSON
 * object per line, against the block ids read from the file's B-trees. It then runs pffexport on
 * the same file and requires each exported attachment's SHA-256 to be among the hashes the harness
 * listed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/Fixtures.h"
#include "support/IndexFiller.h"
#include "support/Sha256.h"

namespace pelmora {
namespace {

// `pelmora-harness blocks` lists every block of the file once; the attachment that pffexport
// exports from it is among the decoded blocks.
TEST(HarnessBlocks, ListsEveryBlockWithTheHashOfItsDecodedBytes) {
    const auto pst = test::Fixture("pstsdk-sample1.pst");
    std::string output;
    ASSERT_EQ(test::RunCommand(
                  std::string(PELMORA_HARNESS_PATH) + " blocks " + test::ShellQuote(pst.string()),
                  &output),
              0);

    const auto trees = test::ReadPstBTrees(pst);
    ASSERT_TRUE(trees.has_value());
    std::set<uint64_t> listedIds;
    std::set<std::string> hashes;
    std::istringstream lines(output);
    // Each output line is parsed as its own JSON object, so a line that is not valid JSON makes
    // parse throw and fails the test.
    for (std::string line; std::getline(lines, line);) {
        const auto object = nlohmann::json::parse(line);
        listedIds.insert(object.at("bid").get<uint64_t>());
        EXPECT_GT(object.at("size").get<uint32_t>(), 0u);
        EXPECT_GT(object.at("offset").get<uint64_t>(), 0u);
        hashes.insert(object.at("sha256").get<std::string>());
    }
    std::set<uint64_t> blockIds;
    for (const BlockRef& block : trees->Blocks) blockIds.insert(block.C4Id);
    // This compares sets, so a repeated id in the listing collapses into one entry. The check
    // shows that every B-tree block is listed and nothing else is, not that each id appears
    // exactly once.
    EXPECT_EQ(listedIds, blockIds);

    const auto dir = test::MakeScratchDir("pelmora-harness-oracle");
    ASSERT_EQ(
        test::RunCommand("pffexport -q -m all -t " + test::ShellQuote((dir / "out").string()) +
                         " " + test::ShellQuote(pst.string()) + " >/dev/null 2>&1"),
        0);
    size_t attachments = 0;
    // Only regular files whose parent directory is named Attachments are counted. The scratch
    // directory is removed before the count is compared, so a wrong count still cleans up.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().parent_path().filename() != "Attachments")
            continue;
        ++attachments;
        EXPECT_TRUE(hashes.count(test::Sha256OfFile(entry.path()))) << entry.path();
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(attachments, 1u);
}

}  // namespace
}  // namespace pelmora
