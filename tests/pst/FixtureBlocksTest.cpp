/*
 * Checks the engine's block reader against each fixture's own B-trees and against what pffexport
 * exports from the same file. IndexedFixture builds a scratch index from a fixture's B-trees and
 * gives out the engine and frame that read through it. Each test makes one per fixture, and its
 * destructor closes the index and deletes the scratch folder. Blocks are read by the offset, size
 * and C4Id that the block tree lists. Their decoded bytes are compared with pffexport's files
 * either by SHA-256 hash or by searching for the file's bytes inside a block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pst/Lzfu.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "support/IndexFiller.h"
#include "support/Sha256.h"

namespace pelmora {
namespace {

// A fixture opened through a scratch index filled from its own B-trees.
class IndexedFixture {
  public:
    // Members are built in declaration order, so scratch_ exists and ui_ is built before frame_
    // takes it. When the B-trees cannot be read, the && skips filling and filled_ stays false.
    explicit IndexedFixture(const std::filesystem::path& pst)
        : scratch_(test::MakeScratchDir("pelmora-fixture")), frame_(ui_) {
        // The index folder must point at the scratch folder before filling, so the index files go
        // there and the destructor removes them.
        frame_.IndexTempFolder = scratch_.string();
        trees_ = test::ReadPstBTrees(pst);
        filled_ = trees_ && test::FillIndexFromBTrees(pst, frame_, engine_);
    }
    // The index is closed first, and then the scratch folder is deleted with everything that was
    // filled into it.
    ~IndexedFixture() {
        ScanIndexOf(frame_).Close();
        std::filesystem::remove_all(scratch_);
    }
    bool Ready() const { return filled_; }
    // Dereferences the optional without checking it, so callers assert Ready() first.
    const test::PstBTrees& Trees() const { return *trees_; }
    PstSplitEngine& Engine() { return engine_; }
    CMainFrame& Frame() { return frame_; }

  private:
    std::filesystem::path scratch_;
    HeadlessUiPort ui_;
    CMainFrame frame_;
    PstSplitEngine engine_;
    std::optional<test::PstBTrees> trees_;
    bool filled_ = false;
};

// Each block listed in the block tree must decode to a non-empty result with both values of the
// fourth argument.
TEST(FixtureBlocks, EveryBlockOfEveryFixtureReads) {
    for (const auto& pst : test::AllPstFixtures()) {
        IndexedFixture fixture(pst);
        ASSERT_TRUE(fixture.Ready()) << pst;
        std::map<uint32_t, int> failedSizes;
        for (const BlockRef& block : fixture.Trees().Blocks) {
            for (uint8_t allowance : {0, 1}) {
                if (fixture.Engine()
                        .ReadBlock(block.Offset, block.Size, true, allowance, block.C4Id)
                        .empty()) {
                    ++failedSizes[block.Size];
                }
            }
        }
        // Failures are grouped by block size, giving one line per size. For example, three
        // 512-byte blocks that fail under both values report as "size 512 x6", because each value
        // counts separately.
        for (auto [size, count] : failedSizes)
            ADD_FAILURE() << pst.filename() << " size " << size << " x" << count;
    }
}

// Bytes of the files that `pffexport -f all -m all` writes for a fixture and that the filter
// picks, or nothing when it fails.
template <typename Filter>
std::optional<std::vector<std::vector<uint8_t>>> PffexportFiles(const std::filesystem::path& pst,
                                                                Filter wanted) {
    // The scratch folder is removed at the end whether or not the command succeeds.
    const std::filesystem::path dir = test::MakeScratchDir("pelmora-pffexport");
    // Both paths are shell-quoted, and all output is discarded so the test log stays quiet.
    const std::string command = "pffexport -q -f all -m all -t " +
                                test::ShellQuote((dir / "out").string()) + " " +
                                test::ShellQuote(pst.string()) + " >/dev/null 2>&1";
    // Stays empty on a nonzero exit. This tells a failed export apart from a successful one that
    // picked no files, which gives an empty vector.
    std::optional<std::vector<std::vector<uint8_t>>> files;
    if (test::RunCommand(command) == 0) {
        files.emplace();
        // The filter sees each file's full path anywhere under the scratch folder.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || !wanted(entry.path())) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            files->emplace_back(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
        }
    }
    std::filesystem::remove_all(dir);
    return files;
}

std::optional<std::vector<std::vector<uint8_t>>> ExportedAttachments(
    const std::filesystem::path& pst) {
    // Keeps only files whose parent directory is named Attachments. Files inside an embedded
    // message's subdirectory have another parent, so they are left out.
    return PffexportFiles(pst, [](const std::filesystem::path& path) {
        return path.parent_path().filename() == "Attachments";
    });
}

// An empty needle always matches, since std::search then returns begin; callers skip empty
// attachments for this reason.
bool Contains(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
}

// Values larger than a heap can hold live in blocks of their own.
constexpr size_t LargestHeapValue = 3580;

// Every attachment an independent reader exports must be found in what our reader decodes: a
// large one as the whole of one block (expanded when it spans a data tree), a small one inside
// the heap block that holds it. This covers both encodings, both layouts and data trees.
TEST(FixtureBlocks, DecodedBlocksHoldEveryAttachmentThatPffexportFinds) {
    // Counted across all fixtures, so the test fails if no fixture gave a large attachment to
    // compare.
    size_t largeChecked = 0;
    for (const auto& pst : test::AllPstFixtures()) {
        const auto attachments = ExportedAttachments(pst);
        // Fixtures where pffexport fails or exports no attachment are skipped without a failure.
        if (!attachments || attachments->empty()) continue;
        IndexedFixture fixture(pst);
        ASSERT_TRUE(fixture.Ready()) << pst;
        std::vector<std::vector<uint8_t>> decoded;
        std::set<std::string> decodedHashes;
        // Every block is decoded once. The bytes are kept for the substring search and the hash
        // for exact matches.
        for (const BlockRef& block : fixture.Trees().Blocks) {
            decoded.push_back(
                fixture.Engine().ReadBlock(block.Offset, block.Size, true, 1, block.C4Id));
            decodedHashes.insert(test::Sha256Hex(decoded.back()));
        }
        for (const auto& attachment : *attachments) {
            // For example, a 4000-byte attachment must equal one whole decoded block by hash,
            // while a 100-byte one need only appear somewhere inside a block.
            if (attachment.size() > LargestHeapValue) {
                ++largeChecked;
                EXPECT_TRUE(decodedHashes.count(test::Sha256Hex(attachment)))
                    << pst.filename() << ": no block decodes to an attachment of "
                    << attachment.size() << " bytes";
            } else if (!attachment.empty()) {
                EXPECT_TRUE(
                    std::any_of(decoded.begin(), decoded.end(),
                                [&](const auto& bytes) { return Contains(bytes, attachment); }))
                    << pst.filename() << ": attachment of " << attachment.size()
                    << " bytes not found";
            }
        }
    }
    EXPECT_GT(largeChecked, 0u) << "pffexport gave no large attachment to compare";
}

// Every compressed RTF body that pffexport writes (it adds a terminating zero byte) equals what
// our decoder makes of some compressed stream found in the decoded blocks.
TEST(FixtureBlocks, CompressedRtfBodiesDecodeAsPffexportWritesThem) {
    size_t compared = 0;
    for (const auto& pst : test::AllPstFixtures()) {
        const auto bodies = PffexportFiles(pst, [](const std::filesystem::path& path) {
            return path.filename() == "Message.rtf";
        });
        if (!bodies || bodies->empty()) continue;
        IndexedFixture fixture(pst);
        ASSERT_TRUE(fixture.Ready()) << pst;
        std::set<std::string> decodedRtf;
        // The span passed to the decoder starts 8 bytes before each occurrence of this signature
        // and runs to the end of the block.
        const std::string signature = "LZFu";
        for (const BlockRef& block : fixture.Trees().Blocks) {
            const auto bytes =
                fixture.Engine().ReadBlock(block.Offset, block.Size, true, 1, block.C4Id);
            // Steps one byte past each hit so every later occurrence is also tried. Hits that are
            // not real streams fail to decode and are dropped.
            for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), signature.begin(),
                                                            signature.end())) != bytes.end();
                 ++at) {
                // A signature within the first 8 bytes leaves no room for those 8 bytes, so it is
                // skipped.
                if (at - bytes.begin() < 8) continue;
                const auto rtf = DecompressLzfuRtf(
                    std::span<const uint8_t>(&*(at - 8), size_t(bytes.end() - at + 8)));
                if (rtf) decodedRtf.insert(test::Sha256Hex(*rtf));
            }
        }
        for (auto body : *bodies) {
            // Removes a single trailing zero only.
            if (!body.empty() && body.back() == 0) body.pop_back();
            ++compared;
            EXPECT_TRUE(decodedRtf.count(test::Sha256Hex(body)))
                << pst.filename() << ": RTF of " << body.size();
        }
    }
    EXPECT_GT(compared, 0u) << "pffexport gave no RTF body to compare";
}

// Large attachment data lives in a subnode of the attachment object, itself a subnode of its
// message: the flattened lists of the messages must reach every one of them.
TEST(FixtureBlocks, FlattenedSubnodeListsReachEveryLargeAttachment) {
    // Each of these fixtures must export successfully, unlike in the tests above, which skip
    // failed exports.
    for (const char* name : {"pstsdk-sample1.pst", "pst2john-2003_high-encryption_quickquick.pst",
                             "pstreader-2003_compressable-encryption_quickbrownfox.pst"}) {
        const auto pst = test::Fixture(name);
        const auto attachments = ExportedAttachments(pst);
        ASSERT_TRUE(attachments.has_value()) << name;
        IndexedFixture fixture(pst);
        ASSERT_TRUE(fixture.Ready()) << name;
        auto& engine = fixture.Engine();
        std::set<std::string> listed, listedWithoutTables;
        for (const test::BTreeNode& node : fixture.Trees().Nodes) {
            // Looks up the node's subnode block id in the scratch index.
            const auto subnodes = ScanIndexOf(fixture.Frame()).FindBlock64(node.SubnodeBlockId);
            if (node.SubnodeBlockId == 0 || !subnodes) continue;
            // Hashes the data block of every entry in the full subnode list.
            for (const SubnodeEntry& entry : engine.ReadSubnodeList(*subnodes)) {
                const BlockRef& data = entry.DataBlock;
                listed.insert(
                    test::Sha256Hex(engine.ReadBlock(data.Offset, data.Size, true, 1, data.C4Id)));
            }
            // The list without tables must not hold either of the two node ids checked below. It
            // is hashed separately, so both lists must reach every large attachment.
            for (const SubnodeEntry& entry : engine.ReadSubnodeListWithoutTables(*subnodes)) {
                EXPECT_NE(entry.NodeId, 0x671u);
                EXPECT_NE(entry.NodeId, 0x692u);
                const BlockRef& data = entry.DataBlock;
                listedWithoutTables.insert(
                    test::Sha256Hex(engine.ReadBlock(data.Offset, data.Size, true, 1, data.C4Id)));
            }
        }
        for (const auto& attachment : *attachments) {
            // Small attachments live inside heap blocks rather than in blocks of their own, so
            // they are not expected in either list.
            if (attachment.size() <= LargestHeapValue) continue;
            EXPECT_TRUE(listed.count(test::Sha256Hex(attachment)))
                << name << ": " << attachment.size();
            EXPECT_TRUE(listedWithoutTables.count(test::Sha256Hex(attachment)))
                << name << ": " << attachment.size();
        }
    }
}

}  // namespace
}  // namespace pelmora
