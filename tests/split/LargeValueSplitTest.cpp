// Attachments too large to hold in memory, split by pelmora-harness as the program splits them:
// their bytes go from the source's data tree to the output's a piece at a time, and pffexport
// reads them back whole; one whose data tree is damaged is not cut short: its item is written
// without its bytes, counted and named.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "format/LittleEndian.h"
#include "format/PstCrc.h"
#include "pst/DataTree.h"
#include "pststore/TestPstDescription.h"
#include "support/Fixtures.h"
#include "support/HarnessSplit.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// The bytes make-pst's "counter" fill writes at an offset.
uint8_t CounterByte(uint64_t at) { return uint8_t(at * 7 + (at >> 13)); }

// A source of two small mails and one whose attachment "large.bin" holds size bytes.
nlohmann::json Description(const std::string& layout, const std::string& encoding, uint64_t size) {
    return {{"layout", layout},
            {"encoding", encoding},
            {"folders",
             {{{"name", "Inbox"},
               {"class", "IPF.Note"},
               {"items",
                {{{"class", "IPM.Note"}, {"repeat", 2}, {"subject", "small {n}"}, {"body", "x"}},
                 {{"class", "IPM.Note"},
                  {"subject", "large attachment"},
                  {"body", "attached"},
                  {"attachments",
                   {{{"filename", "large.bin"}, {"size", size}, {"fill", "counter"}},
                    {{"filename", "small.txt"}, {"text", "beside it"}}}}}}}}}}};
}

using Split = test::HarnessSplit;

Split RunSplit(const fs::path& source, const fs::path& dest) {
    fs::create_directories(dest);
    return test::RunHarnessSplit(test::ShellQuote(source.string()) + " --dest " +
                                 test::ShellQuote(dest.string()) +
                                 " --by size --size-bytes 4000000000");
}

// The attachment files pffexport exports from a PST, by their names.
std::map<std::string, std::vector<fs::path>> ExportedAttachments(const fs::path& pst,
                                                                 const fs::path& target) {
    EXPECT_EQ(test::RunCommand("pffexport -q -f all -t " + test::ShellQuote(target.string()) + " " +
                               test::ShellQuote(pst.string()) + " >/dev/null 2>&1"),
              0);
    std::map<std::string, std::vector<fs::path>> found;
    for (const auto& entry : fs::recursive_directory_iterator(target.string() + ".export")) {
        if (!entry.is_regular_file() || entry.path().parent_path().filename() != "Attachments")
            continue;
        // pffexport numbers each file: "1_name".
        const std::string name = entry.path().filename().string();
        found[name.substr(name.find('_') + 1)].push_back(entry.path());
    }
    return found;
}

// Whether a file holds exactly size bytes of the counter fill; where it differs otherwise.
std::string CounterFileDiffers(const fs::path& file, uint64_t size) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> piece(1 << 20);
    std::vector<char> expected(piece.size());
    uint64_t at = 0;
    while (in.read(piece.data(), std::streamsize(piece.size())) || in.gcount() > 0) {
        const size_t got = size_t(in.gcount());
        if (at + got > size) return "holds more than " + std::to_string(size) + " bytes";
        for (size_t i = 0; i < got; ++i) expected[i] = char(CounterByte(at + i));
        if (std::memcmp(piece.data(), expected.data(), got) != 0)
            return "differs within bytes " + std::to_string(at) + " to " + std::to_string(at + got);
        at += got;
    }
    return at == size ? "" : "holds " + std::to_string(at) + " bytes";
}

class LargeValueSplit : public ::testing::Test {
  protected:
    void SetUp() override { Scratch = test::MakeScratchDir("pelmora-large"); }
    void TearDown() override { fs::remove_all(Scratch); }

    fs::path MakeSource(const std::string& layout, uint64_t size,
                        const std::string& encoding = "permute") {
        const fs::path pst = Scratch / (layout + "-" + encoding + ".pst");
        const auto written = pststore::test_pst::WritePstFromDescription(
            Description(layout, encoding, size), pst.string());
        EXPECT_TRUE(written) << written.Message();
        return pst;
    }

    // Splits the source into one output and checks that pffexport exports its attachment as
    // size bytes of the fill.
    void ExpectCopiedWhole(const fs::path& source, uint64_t size, const std::string& name) {
        const Split split = RunSplit(source, Scratch / ("out-" + name));
        ASSERT_EQ(split.Status, 0) << split.Summary.dump();
        EXPECT_EQ(split.Summary["written_counts"]["mail"], 3);
        EXPECT_EQ(split.Summary["not_written"], 0);
        ASSERT_EQ(split.Outputs.size(), 1u);
        auto attachments =
            ExportedAttachments(split.OutputPaths()[0], Scratch / ("export-" + name));
        ASSERT_EQ(attachments["large.bin"].size(), 1u);
        EXPECT_EQ(CounterFileDiffers(attachments["large.bin"][0], size), "");
        EXPECT_EQ(attachments["small.txt"].size(), 1u);
    }

    fs::path Scratch;
};

// A value just above what is read in memory, in each layout: copied a piece at a time. Without
// encoding, the 4 KB layout keeps its data blocks compressed, so that their lengths are known
// only once inflated.
TEST_F(LargeValueSplit, AnAttachmentLeftInTheSourceIsCopiedWholeInEveryLayout) {
    const uint64_t size = LargeValueSize + 1'000'003;
    const std::pair<std::string, std::string> layouts[] = {{"unicode", "permute"},
                                                           {"unicode4k", "permute"},
                                                           {"unicode4k", "none"},
                                                           {"ansi", "cyclic"}};
    for (const auto& [layout, encoding] : layouts) {
        SCOPED_TRACE(layout + " " + encoding);
        ExpectCopiedWhole(MakeSource(layout, size, encoding), size, layout + encoding);
    }
}

// Above 256 MiB the reader once gave up on the data tree and the attachment came out empty.
TEST_F(LargeValueSplit, AnAttachmentAbove256MiBIsCopiedWhole) {
#if defined(PELMORA_SANITIZED)
    // Several times slower there; the piecewise copy itself runs in the test above.
    GTEST_SKIP() << "256 MiB through the sanitizers";
#endif
    const uint64_t size = (256ull << 20) + 12345;
    const fs::path source = MakeSource("unicode", size);
    ExpectCopiedWhole(source, size, "above");
    fs::remove(source);
}

// Gives the second data block of the source's first data tree with more than one an id the
// file does not have; the tree's CRC is made again, so that the tree block itself stays sound.
void LoseSecondBlockOfADataTree(const fs::path& source) {
    const auto trees = test::ReadPstBTrees(source);
    ASSERT_TRUE(trees);
    std::fstream file(source, std::ios::in | std::ios::out | std::ios::binary);
    for (const BlockRef& block : trees->Blocks) {
        std::vector<uint8_t> bytes(block.Size);
        file.seekg(std::streamoff(block.Offset));
        file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!IsInternalBlock(block.C4Id) || DataTreeLevel(bytes) != 1 || Get16(&bytes[2]) < 2)
            continue;
        Put64(&bytes[16], 0x7FFFFFF0);
        uint8_t crc[4];
        Put32(crc, ComputePstCrc(bytes));
        const uint64_t trailer = block.Offset + ((uint64_t(block.Size) + 16 + 63) & ~63ull) - 16;
        file.seekp(std::streamoff(block.Offset));
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        file.seekp(std::streamoff(trailer + 4));
        file.write(reinterpret_cast<const char*>(crc), 4);
        return;
    }
    FAIL() << "no data tree of two blocks or more in " << source;
}

// A data tree one of whose blocks the source lacks, of a value left in the source and of one
// read in memory: the mail is written with its body and its other attachment, the attachment
// keeps its name but no shorter bytes, and the mail is counted as written incompletely and
// named in the log; the run does not read as complete.
TEST_F(LargeValueSplit, AnAttachmentWhoseDataTreeLacksABlockLeavesItsItemWrittenIncompletely) {
    const std::pair<uint64_t, std::string> sources[] = {{LargeValueSize + 1'000'003, "permute"},
                                                        {100'000, "none"}};
    for (const auto& [size, encoding] : sources) {
        SCOPED_TRACE(size);
        const fs::path source = MakeSource("unicode", size, encoding);
        ASSERT_NO_FATAL_FAILURE(LoseSecondBlockOfADataTree(source));
        const Split split = RunSplit(source, Scratch / ("out-" + std::to_string(size)));
        EXPECT_FALSE(split.Summary["completed"].get<bool>());
        EXPECT_EQ(split.Summary["written_counts"]["mail"], 3);
        EXPECT_EQ(split.Summary["not_written"], 0);
        EXPECT_EQ(split.Summary["incomplete"], 1);
        const std::string log = split.Summary["log"].get<std::string>();
        EXPECT_NE(log.find("large attachment"), std::string::npos) << log;
        EXPECT_NE(log.find("the data of attachment \"large.bin\" could not be read"),
                  std::string::npos)
            << log;
        const std::string messages = split.Summary["messages"].dump();
        EXPECT_NE(messages.find("The split did not complete: Items Written Incompletely: 1."),
                  std::string::npos)
            << messages;
        ASSERT_EQ(split.Outputs.size(), 1u);
        auto attachments = ExportedAttachments(split.OutputPaths()[0],
                                               Scratch / ("export-" + std::to_string(size)));
        ASSERT_EQ(attachments["large.bin"].size(), 1u);
        EXPECT_EQ(fs::file_size(attachments["large.bin"][0]), 0u);
        EXPECT_EQ(attachments["small.txt"].size(), 1u);
    }
}

}  // namespace
}  // namespace pelmora
