/*
 * Checks how the engine reads blocks from a SyntheticSource: bounds and short reads, the trailer
 * check that places a block, XBLOCK and XXBLOCK expansion, the whole flag and MeasureDataTree, the
 * size cap, inflation against decoding, cyclic keys, ReadBlockDecodeFirst and DataTreeStream. Each
 * test adds blocks by id, calls Finish, then reads. It reads through source.Read, the Engine(), or
 * a BlockReader over Engine().Source(). DataTree builds a tree block from a level, child ids, an
 * id width and an optional total.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "SyntheticSource.h"
#include "format/BlockEncoding.h"
#include "pst/BlockReader.h"
#include "pst/DataTree.h"

namespace pelmora {
namespace {

using test::DataTree;
using test::SyntheticSource;

// The string's bytes with no terminator added.
std::vector<uint8_t> Text(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The same byte mapping the permute method applies, so a permute-coded source decodes these back
// to the text.
std::vector<uint8_t> PermuteEncoded(std::vector<uint8_t> bytes) {
    for (uint8_t& b : bytes) b = mpbbR[b];
    return bytes;
}

// compressBound gives room for the worst case; the vector is then cut to the length compress2
// reports.
std::vector<uint8_t> Deflated(const std::vector<uint8_t>& plain) {
    uLongf size = compressBound(plain.size());
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, plain.data(), plain.size(), Z_DEFAULT_COMPRESSION);
    packed.resize(size);
    return packed;
}

// A 4-byte block reads back. Each case must then read empty: zero size, the file's last 20 bytes,
// a start past the end, and an offset whose end overflows 64 bits. The last case adds 2^32 to the
// tiny block's offset. An offset cut to 32 bits would read "abcd" again.
TEST(BlockReader, RefusesBlocksOutsideTheFileAndShortReads) {
    SyntheticSource source;
    const BlockRef tiny = source.Add(0x04, Text("abcd"));
    source.Finish();
    const auto fileSize = uint64_t(source.Engine().Reader.SourceSize);
    EXPECT_EQ(source.Read(tiny), Text("abcd")) << "small data blocks are real data";

    struct Case {
        const char* name;
        uint64_t offset;
        uint32_t size;
    };
    for (const Case& c :
         {Case{"empty", tiny.Offset, 0}, Case{"ends at the last byte", fileSize - 20, 20},
          Case{"beyond the end", fileSize + 100, 20}, Case{"offset wraps", ~uint64_t{0} - 3, 20},
          Case{"past 4 GiB", (uint64_t{1} << 32) + tiny.Offset, 4}}) {
        EXPECT_TRUE(source.Engine().ReadBlock(c.offset, c.size, true, 1, 0x04).empty()) << c.name;
    }
    // The file is shorter than the size the run believes: the read comes up short and fails.
    source.Engine().Reader.SourceSize = int64_t(fileSize) + 4096;
    EXPECT_TRUE(source.Engine().ReadBlock(fileSize - 64, 200, true, 1, 0x04).empty());
}

// A disk that wrote blocks to the wrong places leaves whole blocks, checksums and all, where
// others belong. A block is read only where its trailer names it: two swapped blocks read as
// nothing, alone or below a tree (which gives the rest and is measured as not whole), while a
// block whose trailer's id alone has a flipped bit still reads, as its signature names it, and
// so does one whose signature alone has a flipped bit, as its id and checksum name it.
TEST(BlockReader, ABlockIsReadOnlyWhereItsTrailerNamesIt) {
    for (PstFormat format : {PstFormat::Unicode, PstFormat::Ansi}) {
        SyntheticSource source(format);
        // Tree entries are built at the layout's id width, so one tree serves both formats.
        const unsigned w = source.Engine().Reader.Layout.IdWidth();
        const BlockRef first = source.Add(0x10, Text("first block"));
        const BlockRef second = source.Add(0x14, Text("other block"));
        const BlockRef flipped = source.Add(0x18, Text("flipped id"));
        const BlockRef signature = source.Add(0x3C, Text("flipped signature"));
        const BlockRef both = source.Add(0x40, Text("flipped id and signature"));
        source.Add(0x1C, Text("sound"));
        const BlockRef tree = source.Add(0x22, DataTree(1, {0x1C, 0x10}, w, 16));
        // first and second now hold each other's stored bytes, trailers included. flipped loses
        // one trailer-id bit, signature one signature bit, and both loses one of each.
        source.SwapStored(first, second);
        source.FlipTrailerIdBit(flipped, 5);
        source.FlipTrailerSignatureBit(signature, 3);
        source.FlipTrailerSignatureBit(both, 3);
        source.FlipTrailerIdBit(both, 5);
        source.Finish();

        EXPECT_TRUE(source.Read(first).empty()) << "holds the block written for " << second.Offset;
        EXPECT_TRUE(source.Read(second).empty());
        EXPECT_EQ(source.Read(flipped), Text("flipped id"));
        EXPECT_EQ(source.Read(signature), Text("flipped signature"));
        EXPECT_TRUE(source.Read(both).empty());
        EXPECT_EQ(source.Read(tree), Text("sound"));
        // The tree's second child 0x10 now holds second's block. So ReadLeafBlocks gives only
        // "sound" and clears whole, and MeasureDataTree agrees.
        const BlockSource blocks = source.Engine().Source();
        const BlockReader reader(blocks);
        bool whole = true;
        EXPECT_EQ(reader.ReadLeafBlocks(tree, &whole), LeafBlocks{Text("sound")});
        EXPECT_FALSE(whole);
        const auto measured = MeasureDataTree(reader, tree);
        ASSERT_TRUE(measured);
        EXPECT_FALSE(measured->Whole);
    }
}

TEST(BlockReader, DataTreesExpandWithTheirReadableChildren) {
    for (PstFormat format : {PstFormat::Unicode, PstFormat::Ansi}) {
        SyntheticSource source(format, CryptPermute);
        const unsigned w = source.Engine().Reader.Layout.IdWidth();
        source.Add(0x10, PermuteEncoded(Text("first-")));
        // Stored but left out of the index, so the tree's child 0x14 cannot be found and is
        // skipped.
        source.Add(0x14, PermuteEncoded(Text("missing-")), /*indexed=*/false);
        source.Add(0x18, PermuteEncoded(Text("third")));
        source.Add(0x1C, PermuteEncoded(Text("fourth")));
        const BlockRef xblock = source.Add(0x22, DataTree(1, {0x10, 0x14, 0x18}, w));
        source.Add(0x26, DataTree(1, {0x1C}, w));
        const BlockRef xxblock = source.Add(0x2A, DataTree(2, {0x22, 0x26}, w));
        const BlockRef empty = source.Add(0x2E, DataTree(1, {}, w));
        // Bytes 2 and 3 set to 0xFF give a count the test treats as negative. Setting byte 2 to 2
        // below claims two entries where the block holds one.
        std::vector<uint8_t> negative = DataTree(1, {0x10}, w);
        negative[2] = 0xFF, negative[3] = 0xFF;
        const BlockRef negativeCount = source.Add(0x32, negative);
        std::vector<uint8_t> overlong = DataTree(1, {0x10}, w);
        overlong[2] = 2;
        const BlockRef countBeyondBlock = source.Add(0x36, overlong);
        // Neither 0x14, which is not indexed, nor 0x99C, which was never added, can be read, so
        // the tree yields nothing.
        const BlockRef allMissing = source.Add(0x3A, DataTree(1, {0x14, 0x99C}, w));
        source.Finish();

        // The unreadable middle child drops out: "first-" + "third".
        EXPECT_EQ(source.Read(xblock), Text("first-third"));
        EXPECT_EQ(source.Read(xxblock), Text("first-thirdfourth"));
        // Read as it stands: an internal block is never decoded.
        EXPECT_EQ(source.Read(xxblock, true, 0), DataTree(2, {0x22, 0x26}, w));
        // Children are collected as stored when decoding is off.
        EXPECT_EQ(source.Read(xblock, false, 1), PermuteEncoded(Text("first-third")));
        // Each of these four trees must read as nothing rather than as partial data.
        for (const BlockRef& bad : {empty, negativeCount, countBeyondBlock, allMissing}) {
            EXPECT_TRUE(source.Read(bad).empty()) << "tree at " << bad.Offset;
        }
    }
}

// With no format given the source uses 8-byte ids. 0x26 names itself as a child and must read
// empty, not loop. 0x2A puts a data block and an XBLOCK under level 2: only the XBLOCK's "data"
// survives. A level of 3 is no tree and comes back as stored bytes.
TEST(BlockReader, TreeLevelsMustStepDownByOne) {
    SyntheticSource source;
    source.Add(0x10, Text("data"));
    source.Add(0x22, DataTree(1, {0x10}, 8));
    const BlockRef selfParent = source.Add(0x26, DataTree(2, {0x26}, 8));
    const BlockRef skipsALevel = source.Add(0x2A, DataTree(2, {0x10, 0x22}, 8));
    const BlockRef levelThree = source.Add(0x2E, DataTree(3, {0x22}, 8));
    const BlockRef xblockOfTrees = source.Add(0x32, DataTree(1, {0x22, 0x10}, 8));
    source.Finish();

    EXPECT_TRUE(source.Read(selfParent).empty());
    EXPECT_EQ(source.Read(skipsALevel), Text("data"))
        << "a data block directly below an XXBLOCK is dropped";
    EXPECT_EQ(source.Read(levelThree), DataTree(3, {0x22}, 8))
        << "level 3 is not a tree: read as stored";
    // Below an XBLOCK every child is a data block: a tree named there is passed over.
    EXPECT_EQ(source.Read(xblockOfTrees), Text("data"));
}

// Each tree block records the size of the data below it: a tree that lost an entry, whose
// block was stored shorter or longer, or that names a tree where a data block belongs gives
// what it can, and is read and measured as not whole.
TEST(BlockReader, ATreeIsWholeOnlyWhenItsTotalsAgreeWithItsBlocks) {
    // Two 6-byte leaves, so 12 is the only agreeing total.
    SyntheticSource source;
    source.Add(0x10, Text("first-"));  // 6 bytes
    source.Add(0x14, Text("second"));  // 6 bytes
    struct Case {
        const char* What;
        std::vector<uint8_t> Tree;
        bool Whole;
    };
    const Case cases[] = {
        {"totals agree", DataTree(1, {0x10, 0x14}, 8, 12), true},
        {"a total above the blocks", DataTree(1, {0x10, 0x14}, 8, 13), false},
        {"a total below the blocks", DataTree(1, {0x10, 0x14}, 8, 11), false},
        {"an entry naming another tree", DataTree(1, {0x10, 0x2E}, 8, 12), false},
    };
    std::vector<BlockRef> trees;
    uint64_t id = 0x22;
    // id grows by 4 before each Add, so the four trees get 0x26, 0x2A, 0x2E and 0x32. The last
    // one's entry 0x2E is the third case's tree, not a data block.
    for (const Case& c : cases) trees.push_back(source.Add(id += 4, c.Tree));
    // An XBLOCK over the 6-byte 0x14 that records 5. The XXBLOCK 0x1E above it is therefore not
    // whole. 0x42, over the sound 0x26 twice, records 24 = 2 × 12 and is whole.
    source.Add(0x1A, DataTree(1, {0x14}, 8, 5));
    const BlockRef wrongBelow = source.Add(0x1E, DataTree(2, {0x26, 0x1A}, 8, 12));
    const BlockRef rightBelow = source.Add(0x42, DataTree(2, {0x26, 0x26}, 8, 24));
    source.Finish();
    const BlockSource blocks = source.Engine().Source();
    const BlockReader reader(blocks);
    // whole starts at the opposite of the expected value, so the check proves ReadLeafBlocks set
    // it.
    auto check = [&](const BlockRef& tree, bool expected, const std::string& what) {
        bool whole = !expected;
        EXPECT_FALSE(reader.ReadLeafBlocks(tree, &whole).empty()) << what;
        EXPECT_EQ(whole, expected) << what;
        const auto measured = MeasureDataTree(reader, tree);
        ASSERT_TRUE(measured) << what;
        EXPECT_EQ(measured->Whole, expected) << what;
    };
    for (size_t i = 0; i < trees.size(); ++i) check(trees[i], cases[i].Whole, cases[i].What);
    check(wrongBelow, false, "an XBLOCK below whose total is wrong");
    check(rightBelow, true, "an XXBLOCK whose totals agree");
}

// Each XBLOCK covers 1021 × 8176 = 8,347,696 bytes. Forty of them, 333,907,840 bytes, must be
// refused. Two, 16,695,392 bytes, must be read in full.
TEST(BlockReader, DataTreeTotalIsCapped) {
    SyntheticSource source;
    source.Add(0x10, std::vector<uint8_t>(8176, 'x'));
    source.Add(0x22, DataTree(1, std::vector<uint64_t>(1021, 0x10), 8));
    const BlockRef huge = source.Add(0x26, DataTree(2, std::vector<uint64_t>(40, 0x22), 8));
    const BlockRef fits = source.Add(0x2A, DataTree(2, std::vector<uint64_t>(2, 0x22), 8));
    source.Finish();
    EXPECT_TRUE(source.Read(huge).empty()) << "40 x 1021 x 8176 bytes exceed " << MaxDataTreeSize;
    EXPECT_EQ(source.Read(fits).size(), 2u * 1021 * 8176);
}

// In a Unicode file with permute coding, a valid zlib block is inflated. A block that merely
// starts like zlib is permute-decoded with its id as key. The heap bytes come back as stored.
TEST(BlockReader, InflationDecodingAndPlainHeaps) {
    using namespace std::string_view_literals;
    const std::vector<uint8_t> heap = Text("\x10\x00\xEC\xBC heap stored plain"sv);
    const std::vector<uint8_t> plain = Text("compressed block contents, compressed block contents");
    const std::vector<uint8_t> fakeZlib = Text("\x78\x9C not a zlib stream at all");

    SyntheticSource unicode(PstFormat::Unicode, CryptPermute);
    const BlockRef zlib = unicode.Add(0x10, Deflated(plain));
    const BlockRef looksLikeZlib = unicode.Add(0x14, fakeZlib);
    const BlockRef heapBlock = unicode.Add(0x18, heap);
    const BlockRef encoded = unicode.Add(0x1C, PermuteEncoded(plain));
    // Block 0x22, an id that serves as a tree elsewhere in these tests, is neither inflated nor
    // decoded: its deflated bytes come back as stored.
    const BlockRef internalZlib = unicode.Add(0x22, Deflated(plain));
    unicode.Finish();
    EXPECT_EQ(unicode.Read(zlib), plain);
    std::vector<uint8_t> decodedFake = fakeZlib;
    DecodePstBlock(decodedFake, CryptPermute, 0x14);
    EXPECT_EQ(unicode.Read(looksLikeZlib), decodedFake) << "falls back to decoding";
    EXPECT_EQ(unicode.Read(heapBlock), heap);
    EXPECT_EQ(unicode.Read(encoded), plain);
    EXPECT_EQ(unicode.Read(encoded, false), PermuteEncoded(plain));
    EXPECT_EQ(unicode.Read(internalZlib), Deflated(plain));

    // The same deflated block in an ANSI file is only permute-decoded, never inflated.
    SyntheticSource ansi(PstFormat::Ansi, CryptPermute);
    const BlockRef ansiZlib = ansi.Add(0x10, Deflated(plain));
    ansi.Finish();
    std::vector<uint8_t> decodedZlib = Deflated(plain);
    DecodePstBlock(decodedZlib, CryptPermute, 0x10);
    EXPECT_EQ(ansi.Read(ansiZlib), decodedZlib) << "ANSI files are never inflated";
}

// The stored bytes are the plain text coded with key 4. The block id 0x0000000100000004 must reach
// the coder as that low half, 4.
TEST(BlockReader, CyclicKeyIsTheLowHalfOfTheBlockId) {
    const std::vector<uint8_t> plain = Text("cyclic coding keyed by the block id");
    std::vector<uint8_t> stored = plain;
    DecodePstBlockCyclic(stored, 4);  // the coding is its own inverse
    SyntheticSource source(PstFormat::Unicode, CryptCyclic);
    const BlockRef block = source.Add(0x0000000100000004ull, stored);
    source.Finish();
    EXPECT_EQ(source.Read(block), plain);
}

// The first tree is itself permute-coded. ReadBlockDecodeFirst decodes before looking for a tree,
// so both trees expand to "alphabeta". Plain ReadBlock treats the decoded tree as data.
TEST(BlockReader, DecodeFirstFindsTreesStoredEncoded) {
    SyntheticSource source(PstFormat::Unicode, CryptPermute);
    source.Add(0x10, PermuteEncoded(Text("alpha")));
    source.Add(0x14, PermuteEncoded(Text("beta")));
    const BlockRef encodedTree = source.Add(0x18, PermuteEncoded(DataTree(1, {0x10, 0x14}, 8)));
    const BlockRef plainTree = source.Add(0x22, DataTree(1, {0x10, 0x14}, 8));
    source.Finish();
    auto& engine = source.Engine();
    EXPECT_EQ(engine.ReadBlockDecodeFirst(encodedTree.Offset, encodedTree.Size, encodedTree.C4Id),
              Text("alphabeta"));
    EXPECT_EQ(engine.ReadBlockDecodeFirst(plainTree.Offset, plainTree.Size, plainTree.C4Id),
              Text("alphabeta"));
    EXPECT_EQ(source.Read(encodedTree), DataTree(1, {0x10, 0x14}, 8))
        << "ReadBlock decodes it as data";
}

// A value left in the source: measured without holding it (inflated blocks at their inflated
// length), then read a piece at a time, in order or from anywhere; a tree that lacks a block is
// measured as not whole.
TEST(DataTreeStream, MeasuresAndReadsATreeOfCompressedBlocksAPieceAtATime) {
    // Four leaves, 0x10 to 0x1C, of 3016, 3020, 3024 and 3028 bytes: 12,088 in all. id % 8 == 0
    // picks 0x10 and 0x18 for compression.
    SyntheticSource source;
    std::vector<uint8_t> plain;
    std::vector<uint64_t> leaves;
    for (uint64_t id = 0x10; id <= 0x1C; id += 4) {
        std::vector<uint8_t> leaf(3000 + id);
        for (size_t i = 0; i < leaf.size(); ++i) leaf[i] = uint8_t(i * id);
        plain.insert(plain.end(), leaf.begin(), leaf.end());
        // Every other block compressed, as 4 KB files keep them.
        source.Add(id, id % 8 == 0 ? Deflated(leaf) : leaf);
        leaves.push_back(id);
    }
    const BlockRef whole = source.Add(0x22, DataTree(1, leaves, 8, uint32_t(plain.size())));
    // Child 0x40 was never added, so this tree lacks a block.
    const BlockRef lacking = source.Add(0x26, DataTree(1, {0x10, 0x40, 0x14}, 8));
    const BlockRef notATree = source.Add(0x44, Text("not a tree"));
    source.Finish();
    const BlockSource blocks = source.Engine().Source();
    const BlockReader reader(blocks);

    const auto measured = MeasureDataTree(reader, whole);
    ASSERT_TRUE(measured);
    EXPECT_TRUE(measured->Whole);
    EXPECT_EQ(measured->Size, plain.size());
    DataTreeStream stream(blocks, *measured);
    std::vector<uint8_t> read(plain.size());
    // Reads in 1000-byte pieces, the last one 88 bytes, straight into the matching slice of read.
    for (size_t at = 0; at < read.size(); at += 1000) {
        const size_t piece = std::min<size_t>(1000, read.size() - at);
        ASSERT_TRUE(stream.Read(at, std::span(read).subspan(at, piece))) << at;
    }
    EXPECT_EQ(read, plain);
    std::vector<uint8_t> again(10);
    ASSERT_TRUE(stream.Read(5000, again)) << "an earlier offset starts the tree again";
    EXPECT_TRUE(std::equal(again.begin(), again.end(), plain.begin() + 5000));
    // Ten bytes from five before the end run past the value, so the read fails.
    EXPECT_FALSE(stream.Read(plain.size() - 5, again)) << "beyond the value's end";

    const auto partial = MeasureDataTree(reader, lacking);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->Whole);
    EXPECT_FALSE(MeasureDataTree(reader, notATree)) << "a data block";
}

}  // namespace
}  // namespace pelmora
