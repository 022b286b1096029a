// Splits of damaged copies of the samples, made here: a byte changed in a data block, a leaf
// page of the node B-tree zeroed, the second half of the file zeroed. Every item the source's
// own tables name is written, or counted and named in the log; a split that left one out
// never says it completed. What was written is read back by pffexport.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "pststore/ReaderOutputs.h"
#include "support/DamagedCopies.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

const std::string kAnsiSample = "pst2john-97_outlook_pass12345.pst";
const std::string kUnicodeSample = "pst2john-2003_no-encryption_quickquick.pst";

class DamagedSource : public ::testing::Test {
  protected:
    void SetUp() override { Scratch = test::MakeScratchDir("pelmora-damaged"); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(Scratch);
    }

    using Split = test::HarnessSplit;

    // pelmora-harness split by size into one output, in a folder of its own.
    Split RunSplit(const fs::path& source, const std::string& name) {
        const fs::path dest = Scratch / ("out-" + name);
        fs::create_directories(dest);
        return test::RunHarnessSplit(test::ShellQuote(source.string()) + " --dest " +
                                     test::ShellQuote(dest.string()) +
                                     " --by size --size-bytes 1000000000");
    }

    // The items pffexport finds in the outputs of a split.
    std::size_t ItemsRead(const Split& split, const std::string& name) {
        std::size_t items = 0;
        const std::vector<fs::path> outputs = split.OutputPaths();
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            const fs::path scratch = Scratch / (name + std::to_string(i));
            fs::create_directories(scratch);
            const auto run = pststore::test::ReadWithPffExport(outputs[i], scratch);
            EXPECT_EQ(run.Status, 0) << outputs[i];
            for (const auto& [folder, folderItems] : run.Folders) items += folderItems.size();
        }
        return items;
    }

    fs::path Scratch;
};

// One letter of a mail's subject changed: the block that holds it fails its checksum. It is
// the block's only copy, so it is read as it is and the log says so; no mail is lost.
TEST_F(DamagedSource, AnOnlyCopyThatFailsItsChecksumIsReadAsItIsAndNoted) {
    const fs::path copy = Scratch / "patched.pst";
    ASSERT_GT(test::CopyWithTextPatched(test::Fixture(kUnicodeSample), copy, "FW: Welcome"), 0);
    const Split whole = RunSplit(test::Fixture(kUnicodeSample), "whole");
    const Split patched = RunSplit(copy, "patched");
    ASSERT_TRUE(whole.Summary["completed"].get<bool>());
    EXPECT_EQ(patched.Status, 0) << patched.Summary.dump();
    EXPECT_TRUE(patched.Summary["completed"].get<bool>());
    EXPECT_EQ(patched.Written(), whole.Written());
    EXPECT_EQ(patched.Summary["checksum_failed_blocks"].get<int>(), 1);
    EXPECT_NE(patched.Log().find("Blocks read despite a failed checksum:\t1"), std::string::npos)
        << patched.Log();
    EXPECT_EQ(ItemsRead(patched, "patched-read"), ItemsRead(whole, "whole-read"));
}

// A leaf page of the node B-tree zeroed: the items it listed are gone from the index, but
// their folders' contents tables still name them. They are counted as missing and named
// with their folder and subject, the total still counts them, and the split is incomplete.
TEST_F(DamagedSource, AZeroedNodeTreeLeafCountsTheItemsItListedAsMissing) {
    for (const std::string& sample : {kAnsiSample, kUnicodeSample}) {
        SCOPED_TRACE(sample);
        const fs::path copy = Scratch / ("leaf-" + sample);
        const test::ZeroedLeaf leaf = test::CopyWithNodeLeafZeroed(test::Fixture(sample), copy);
        ASSERT_GT(leaf.Messages, 0);
        const Split whole = RunSplit(test::Fixture(sample), "whole-" + sample);
        const Split damaged = RunSplit(copy, "leaf-" + sample);
        ASSERT_TRUE(whole.Summary["completed"].get<bool>());
        EXPECT_EQ(damaged.Status, 1);
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        const int64_t missing = damaged.Summary["missing"].get<int64_t>();
        EXPECT_GT(missing, 0);
        EXPECT_LE(missing, leaf.Messages);
        // Every mail of the source is written or counted.
        EXPECT_GE(damaged.Written() + missing, whole.Written());
        EXPECT_LT(damaged.Written(), whole.Written());
        const std::string log = damaged.Log();
        EXPECT_NE(log.find("Missing Items:\t\t" + std::to_string(missing)), std::string::npos)
            << log;
        EXPECT_NE(log.find("Item missing from the file, in folder Root/"), std::string::npos)
            << log;
        EXPECT_EQ(int64_t(ItemsRead(damaged, "read-" + sample)), damaged.Written());
    }
}

// The second half of the file zeroed at its full length, as a crash or a pre-allocating copy
// leaves it: the length check passes, but the header's B-trees lead into zeros. The split is
// reported as a cut-off file is.
TEST_F(DamagedSource, AZeroedTailIsReportedAsACutOffFileIs) {
    for (const std::string& sample : {kAnsiSample, kUnicodeSample}) {
        SCOPED_TRACE(sample);
        const fs::path copy = Scratch / ("tail-" + sample);
        test::CopyWithTailZeroed(test::Fixture(sample), copy);
        const Split damaged = RunSplit(copy, "tail-" + sample);
        EXPECT_EQ(damaged.Status, 1);
        EXPECT_FALSE(damaged.Summary["completed"].get<bool>());
        EXPECT_NE(damaged.Log().find("the file's index leads into a part of the file that holds "
                                     "no data; items may be missing"),
                  std::string::npos)
            << damaged.Log();
    }
}

// The only mail of a sample made unreadable (the first bytes of both stored copies of its
// data block zeroed): the run found an item and wrote none, so it is incomplete, and an output
// without an item is no part of the source worth a final name. By date or by size, the
// destination is left empty and no output is listed.
TEST_F(DamagedSource, ARunThatLostItsOnlyItemPublishesNoOutput) {
    const std::string sample = "pstsdk-sample1.pst";
    // The two copies of the data block of the mail's node (0x200024), the live one and an
    // older one, each read when the other fails.
    constexpr std::streamoff kMailBlocks[] = {46784, 167296};
    const fs::path copy = Scratch / "unreadable.pst";
    fs::copy_file(test::Fixture(sample), copy);
    {
        std::fstream file(copy, std::ios::binary | std::ios::in | std::ios::out);
        for (const std::streamoff at : kMailBlocks) file.seekp(at).write("\0\0\0\0\0\0\0\0", 8);
        ASSERT_TRUE(file.good());
    }
    ASSERT_EQ(RunSplit(test::Fixture(sample), "whole").Written(), 1);
    for (const std::string mode :
         {"--by date --between 1990-01-01 2100-01-01", "--by size --size-bytes 1000000000"}) {
        SCOPED_TRACE(mode);
        const fs::path dest = Scratch / ("out" + std::to_string(mode.size()));
        fs::create_directories(dest);
        const Split split = test::RunHarnessSplit(test::ShellQuote(copy.string()) + " --dest " +
                                                  test::ShellQuote(dest.string()) + " " + mode);
        EXPECT_EQ(split.Status, 1);
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["unreadable"].get<int>(), 1) << split.Summary.dump();
        EXPECT_TRUE(split.Outputs.empty()) << split.Outputs.front().dump();
        EXPECT_TRUE(fs::is_empty(dest));
    }
}

}  // namespace
}  // namespace pelmora
