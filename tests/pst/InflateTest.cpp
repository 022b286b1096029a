/*
 * Checks InflateBlock against zlib's own compressor. Deflate packs a position-dependent byte
 * pattern at best compression, and each size from one byte up to MaxInflatedBlockSize must inflate
 * back to exactly that pattern. Truncated, checksum-damaged, non-deflate, over-cap and empty
 * inputs must all give no value.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "pst/Inflate.h"

namespace pelmora {
namespace {

// Compresses into a buffer of compressBound's worst-case size, then shrinks it to the length
// compress2 wrote back through size. A result other than Z_OK is a non-fatal failure, so the test
// goes on with whatever bytes were written.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& plain) {
    uLongf size = compressBound(plain.size());
    std::vector<uint8_t> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, plain.data(), plain.size(), Z_BEST_COMPRESSION),
              Z_OK);
    packed.resize(size);
    return packed;
}

// The value depends on the position and shifts by one every 251 bytes, so the pattern does not
// repeat every 256 bytes. For example, i = 251 gives (1757 + 1) & 0xFF = 0xDE.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t((i * 7 + i / 251) & 0xFF);
    return bytes;
}

TEST(InflateBlock, InflatesCompleteStreamsUpToTheCap) {
    // MaxInflatedBlockSize itself is in the list, so the cap is inclusive: a stream that inflates
    // to exactly that many bytes must be accepted.
    for (size_t size : {size_t{1}, size_t{8176}, size_t{300000}, MaxInflatedBlockSize}) {
        const std::vector<uint8_t> plain = Pattern(size);
        const auto inflated = InflateBlock(Deflate(plain));
        ASSERT_TRUE(inflated.has_value()) << size;
        EXPECT_EQ(*inflated, plain) << size;
    }
}

TEST(InflateBlock, RefusesDamagedTruncatedAndOversizedStreams) {
    const std::vector<uint8_t> packed = Deflate(Pattern(20000));
    // Cutting six bytes removes the whole four-byte Adler-32 trailer of the zlib format and part
    // of the deflate data as well.
    std::vector<uint8_t> truncated(packed.begin(), packed.end() - 6);
    std::vector<uint8_t> badChecksum = packed;
    // Flipping the last byte damages only the Adler-32 trailer, so the deflate data still decodes.
    // This input can only be refused by checking the checksum.
    badChecksum.back() ^= 0xFF;
    // A zlib header followed by bytes that do not form a finished deflate stream.
    std::vector<uint8_t> notZlib = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01};
    // A run of one repeated byte compresses to a tiny input. It can therefore only be refused for
    // its inflated size of one byte over the cap, not for its input size.
    std::vector<uint8_t> oversized = Deflate(std::vector<uint8_t>(MaxInflatedBlockSize + 1, 'x'));
    for (const auto* input : {&truncated, &badChecksum, &notZlib, &oversized}) {
        EXPECT_FALSE(InflateBlock(*input).has_value());
    }
    EXPECT_FALSE(InflateBlock({}).has_value());
}

}  // namespace
}  // namespace pelmora
