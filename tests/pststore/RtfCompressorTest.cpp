/*
 * Checks the RTF compressor by decoding its output with an independent decoder and checking the
 * header fields and CRC it writes. It first confirms on a known sample that the decoder and the
 * CRC routine agree with each other.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "format/LittleEndian.h"
#include "format/PstCrc.h"
#include "pststore/RtfCompressor.h"

namespace pelmora {
namespace {

// A plain decoder written from the format's description, so that the compressor is checked
// against something other than itself (the scenario test also reads bodies back with readpst).
std::string Decode(const std::vector<uint8_t>& data) {
    // The preset dictionary starts at ring offset 0, so references may point into it before any
    // output exists.
    const std::string prebuf =
        "{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss \\fmodern "
        "\\fscript \\fdecor MS Sans SerifSymbolArialTimes New RomanCourier{\\colortbl\\red0\\green0"
        "\\blue0\r\n\\par \\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx";
    std::vector<uint8_t> ring(4096, 0);
    std::copy(prebuf.begin(), prebuf.end(), ring.begin());
    size_t write = prebuf.size();
    std::string out;
    // Skips the 16-byte header (compressed size, raw size, magic and CRC), as the second test
    // checks.
    size_t at = 16;
    while (at < data.size()) {
        const uint8_t control = data[at++];
        for (int bit = 0; bit < 8 && at < data.size(); ++bit) {
            // Control bits are read low bit first; a set bit means a two-byte big-endian
            // reference, and a clear bit means a literal byte.
            if (control & (1 << bit)) {
                const size_t reference = size_t(data[at]) << 8 | data[at + 1];
                at += 2;
                // The upper 12 bits are the ring offset and the low 4 bits the length less 2, so
                // 0x1234 copies 6 bytes from offset 0x123.
                const size_t offset = reference >> 4, length = (reference & 0xF) + 2;
                // A reference to the current write position marks the end of the data.
                if (offset == write) return out;
                for (size_t i = 0; i < length; ++i) {
                    const uint8_t byte = ring[(offset + i) % 4096];
                    out.push_back(char(byte));
                    // Each copied byte goes into the ring at once, so a reference overlapping the
                    // write position repeats recent bytes, which runs like the 5000 'a's rely on.
                    ring[write] = byte;
                    write = (write + 1) % 4096;
                }
            } else {
                out.push_back(char(data[at]));
                ring[write] = data[at++];
                write = (write + 1) % 4096;
            }
        }
    }
    return out;
}

TEST(RtfCompressor, DecoderAndCrcAgreeWithThePublishedExample) {
    const std::vector<uint8_t> example = {
        0x2d, 0x00, 0x00, 0x00, 0x2b, 0x00, 0x00, 0x00, 0x4c, 0x5a, 0x46, 0x75, 0xf1,
        0xc5, 0xc7, 0xa7, 0x03, 0x00, 0x0a, 0x00, 0x72, 0x63, 0x70, 0x67, 0x31, 0x32,
        0x35, 0x42, 0x32, 0x0a, 0xf3, 0x20, 0x68, 0x65, 0x6c, 0x09, 0x00, 0x20, 0x62,
        0x77, 0x05, 0xb0, 0x6c, 0x64, 0x7d, 0x0a, 0x80, 0x0f, 0xa0};
    EXPECT_EQ(Decode(example), "{\\rtf1\\ansi\\ansicpg1252\\pard hello world}\r\n");
    EXPECT_EQ(ComputePstCrc(std::span(example).subspan(16)), Get32(&example[12]));
}

TEST(RtfCompressor, WhatItWritesDecodesToTheInput) {
    std::string longText;
    for (int i = 0; i < 900; ++i)
        longText += "{\\par line " + std::to_string(i % 37) + " \\b bold\\b0}";
    // Covers empty, one byte, the known sample, a run longer than the 4096-byte ring, repetitive
    // text, and binary bytes whose explicit length keeps their NULs.
    const std::vector<std::string> inputs = {
        "",
        "x",
        "{\\rtf1\\ansi\\ansicpg1252\\pard hello world}\r\n",
        std::string(5000, 'a'),
        longText,
        std::string("\0\x01\xff\xfe binary", 12),
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 40));
        const std::vector<uint8_t> compressed = pststore::CompressRtf(input);
        ASSERT_GE(compressed.size(), 16u);
        // The first field counts the bytes after itself, hence the size minus 4; the second field
        // is the uncompressed length.
        EXPECT_EQ(Get32(&compressed[0]), compressed.size() - 4);
        EXPECT_EQ(Get32(&compressed[4]), input.size());
        EXPECT_EQ(Get32(&compressed[8]), 0x75465A4Cu);
        EXPECT_EQ(Get32(&compressed[12]), ComputePstCrc(std::span(compressed).subspan(16)));
        EXPECT_EQ(Decode(compressed), input);
    }
    // The repetitive text must shrink below a quarter of its size, so a compressor that only
    // stores literals fails.
    EXPECT_LT(pststore::CompressRtf(longText).size(), longText.size() / 4);
}

}  // namespace
}  // namespace pelmora
