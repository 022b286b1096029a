/*
 * Checks the engine's block coding. The three byte tables must be permutations with the inverse
 * relations shown. The permute method must match a byte-by-byte lookup in mpbbR at every length
 * and start, for both the copying and the in-place encoder, and decoding must undo it. Cyclic
 * coding must be its own inverse and use only the low key bits. Other method values must leave
 * bytes alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "format/BlockEncoding.h"

namespace pelmora {
namespace {

// Both compositions hold for all 256 values, so mpbbR and mpbbI are bijections over a byte; mpbbS
// undoes itself.
TEST(BlockEncoding, TablesArePermutationsWithTheirInverses) {
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(mpbbI[mpbbR[b]], b) << "mpbbI must undo mpbbR at " << b;
        EXPECT_EQ(mpbbR[mpbbI[b]], b);
        EXPECT_EQ(mpbbS[mpbbS[b]], b) << "mpbbS must be its own inverse at " << b;
    }
    // Spot values of the published tables, first and last of each.
    EXPECT_EQ(mpbbR.front(), 0x41);
    EXPECT_EQ(mpbbR.back(), 0x3D);
    EXPECT_EQ(mpbbS.front(), 0x14);
    EXPECT_EQ(mpbbS.back(), 0x8A);
    EXPECT_EQ(mpbbI.front(), 0x47);
    EXPECT_EQ(mpbbI.back(), 0xEC);
}

// Every byte value once, in order, so a coded result can be compared with the identity.
std::vector<uint8_t> AllBytes() {
    std::vector<uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

// Encoding each byte by hand through mpbbR, then decoding, must give back 0 to 255 in order.
TEST(BlockEncoding, PermutationDecodesWhatTheEncodingTableProduced) {
    std::vector<uint8_t> encoded;
    for (int b = 0; b < 256; ++b) encoded.push_back(mpbbR[b]);
    DecodePstBlock(encoded, CryptPermute, 1234);
    EXPECT_EQ(encoded, AllBytes());
}

TEST(BlockEncoding, PermutationMatchesTheTablesAtEveryLengthAndAlignment) {
    // Lengths around the 8- and 64-byte steps of the fast paths, up to a full 8 KB block,
    // from start addresses that are not aligned.
    std::vector<uint8_t> source(8192 + 64);
    // Adding i >> 8 keeps the pattern from repeating every 256 bytes.
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i * 131 + (i >> 8));
    std::vector<size_t> lengths(200);
    std::iota(lengths.begin(), lengths.end(), 0);
    for (size_t n : {255, 256, 257, 511, 1000, 4093, 8128, 8176, 8192}) lengths.push_back(n);
    // Offsets 1, 7 and 33 start off any 8-byte boundary.
    for (size_t offset : {0, 1, 7, 33}) {
        for (size_t n : lengths) {
            const std::span<const uint8_t> plain(source.data() + offset, n);
            std::vector<uint8_t> expected(n);
            for (size_t i = 0; i < n; ++i) expected[i] = mpbbR[plain[i]];

            // One guard byte of 0xEE past the n bytes the copy may write catches any overrun.
            std::vector<uint8_t> copied(n + 1, 0xEE);
            EncodePstBlockCopy(plain, copied.data(), CryptPermute, 0);
            ASSERT_EQ(copied.back(), 0xEE) << "wrote past the end at length " << n;
            copied.pop_back();
            ASSERT_EQ(copied, expected) << "copy, length " << n << ", offset " << offset;

            std::vector<uint8_t> inPlace(plain.begin(), plain.end());
            EncodePstBlock(inPlace, CryptPermute, 0);
            ASSERT_EQ(inPlace, expected) << "in place, length " << n;
            DecodePstBlock(inPlace, CryptPermute, 0);
            ASSERT_TRUE(std::equal(inPlace.begin(), inPlace.end(), plain.begin()))
                << "decode, length " << n;
        }
    }
}

// One pass must change the bytes; a second pass with the same key must restore them.
TEST(BlockEncoding, CyclicCodingIsItsOwnInverseAndUsesOnlyTheLowKeyBits) {
    std::vector<uint8_t> once = AllBytes();
    DecodePstBlock(once, CryptCyclic, 4);
    EXPECT_NE(once, AllBytes());

    std::vector<uint8_t> highKey = AllBytes();
    // Key 0x0000000100000004 differs from 4 only in its high 32 bits, yet gives the same bytes.
    DecodePstBlock(highKey, CryptCyclic, 0x0000000100000004ull);
    EXPECT_EQ(highKey, once);

    DecodePstBlockCyclic(once, 4);
    EXPECT_EQ(once, AllBytes());

    // The key folds its halves: 0x00010000 behaves as key 1.
    std::vector<uint8_t> folded = AllBytes(), one = AllBytes();
    DecodePstBlockCyclic(folded, 0x00010000u);
    DecodePstBlockCyclic(one, 1u);
    EXPECT_EQ(folded, one);
}

// 0 and two other method values, 3 and 0x10, must all return the input unchanged.
TEST(BlockEncoding, NoneAndUnknownMethodsLeaveBytesAlone) {
    for (uint8_t method : {uint8_t{0}, uint8_t{3}, uint8_t{0x10}}) {
        std::vector<uint8_t> bytes = AllBytes();
        DecodePstBlock(bytes, method, 99);
        EXPECT_EQ(bytes, AllBytes()) << int(method);
    }
}

}  // namespace
}  // namespace pelmora
