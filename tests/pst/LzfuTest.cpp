#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/LittleEndian.h"
#include "format/PstCrc.h"
#include "pst/Lzfu.h"

namespace pelmora {
namespace {

std::string AsText(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

std::vector<uint8_t> Header(uint32_t compSize, uint32_t rawSize, const char* type) {
    std::vector<uint8_t> h;
    for (uint32_t v : {compSize, rawSize})
        for (int i = 0; i < 4; ++i) h.push_back(uint8_t(v >> (8 * i)));
    h.insert(h.end(), type, type + 4);
    h.insert(h.end(), 4, 0);  // no checksum
    return h;
}

// Each of the published examples with its header's CRC made to fit it: a sound stream.
std::vector<uint8_t> Sealed(std::vector<uint8_t> stream) {
    const uint32_t crc = ComputePstCrc(std::span(stream).subspan(16));
    Put32(&stream[12], crc);
    return stream;
}

// The two worked examples of the compressed RTF format's documentation.
const std::vector<uint8_t> SimpleExample = {
    0x2d, 0x00, 0x00, 0x00, 0x2b, 0x00, 0x00, 0x00, 0x4c, 0x5a, 0x46, 0x75, 0xf1,
    0xc5, 0xc7, 0xa7, 0x03, 0x00, 0x0a, 0x00, 0x72, 0x63, 0x70, 0x67, 0x31, 0x32,
    0x35, 0x42, 0x32, 0x0a, 0xf3, 0x20, 0x68, 0x65, 0x6c, 0x09, 0x00, 0x20, 0x62,
    0x77, 0x05, 0xb0, 0x6c, 0x64, 0x7d, 0x0a, 0x80, 0x0f, 0xa0};
const std::vector<uint8_t> CrossingExample = {
    0x1a, 0x00, 0x00, 0x00, 0x1c, 0x00, 0x00, 0x00, 0x4c, 0x5a, 0x46, 0x75, 0xe2, 0xd4, 0x4b,
    0x51, 0x41, 0x00, 0x04, 0x20, 0x57, 0x58, 0x59, 0x5a, 0x0d, 0x6e, 0x7d, 0x01, 0x0e, 0xb0};

TEST(Lzfu, PublishedExamplesDecodeExactly) {
    // The closing brace and line end sit in the last tokens; nothing is lost or appended.
    EXPECT_EQ(AsText(DecompressLzfuRtf(SimpleExample)),
              "{\\rtf1\\ansi\\ansicpg1252\\pard hello world}\r\n");
    EXPECT_EQ(AsText(DecompressLzfuRtf(CrossingExample)), "{\\rtf1 WXYZWXYZWXYZWXYZWXYZ}");
}

// A stream is held against its own header: its CRC (an uncompressed stream carries none), its
// compressed size, and its raw size against what its data gives up to the end marker. The text
// of a stream that disagrees is still given, up to its raw size.
TEST(Lzfu, AStreamIsHeldAgainstItsHeader) {
    const std::string mela = "{\\rtf1 plain}";
    std::vector<uint8_t> uncompressed =
        Header(uint32_t(mela.size() + 12), uint32_t(mela.size()), "MELA");
    uncompressed.insert(uncompressed.end(), mela.begin(), mela.end());
    struct Case {
        const char* Name;
        std::vector<uint8_t> Stream;
        size_t At;  // the byte changed, and what is added to it
        uint8_t Add;
        RtfStreamCheck Said;
    };
    const std::vector<uint8_t> simple = Sealed(SimpleExample);
    const Case cases[] = {
        {"sound", simple, 0, 0, RtfStreamCheck::Sound},
        {"crossing", Sealed(CrossingExample), 0, 0, RtfStreamCheck::Sound},
        {"crc", simple, 12, 1, RtfStreamCheck::ChecksumFails},
        {"data", simple, 22, 1, RtfStreamCheck::ChecksumFails},
        {"raw size longer", simple, 4, 1, RtfStreamCheck::SizesDisagree},
        {"raw size shorter", simple, 4, 0xFF, RtfStreamCheck::SizesDisagree},
        {"compressed size", simple, 0, 1, RtfStreamCheck::SizesDisagree},
        {"uncompressed", uncompressed, 0, 0, RtfStreamCheck::Sound},
        {"uncompressed with a crc", uncompressed, 12, 1, RtfStreamCheck::ChecksumFails},
        {"uncompressed raw size", uncompressed, 4, 1, RtfStreamCheck::SizesDisagree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<uint8_t> stream = c.Stream;
        stream[c.At] = uint8_t(stream[c.At] + c.Add);
        RtfStreamCheck said = RtfStreamCheck::Sound;
        const auto text = DecompressLzfuRtf(stream, &said);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(said, c.Said);
        EXPECT_LE(text->size(), Get32(&stream[4]));
    }
    // Without its end marker a stream of the right length still ran out early.
    std::vector<uint8_t> unended = Header(0, 6, "LZFu");
    unended.insert(unended.end(), {0x02, 'A', 0x0C, 0xF3});
    unended[0] = uint8_t(unended.size() - 4);
    unended = Sealed(unended);
    RtfStreamCheck said = RtfStreamCheck::Sound;
    EXPECT_EQ(AsText(DecompressLzfuRtf(unended, &said)), "AAAAAA");
    EXPECT_EQ(said, RtfStreamCheck::SizesDisagree);
}

TEST(Lzfu, OutputStopsAtTheRawSize) {
    std::vector<uint8_t> shorter = SimpleExample;
    shorter[4] = 10;
    EXPECT_EQ(AsText(DecompressLzfuRtf(shorter)), "{\\rtf1\\ans");
}

TEST(Lzfu, UncompressedStreamsPassThrough) {
    const std::string rtf = "{\\rtf1 plain}";
    std::vector<uint8_t> stored = Header(uint32_t(rtf.size() + 12), uint32_t(rtf.size()), "MELA");
    stored.insert(stored.end(), rtf.begin(), rtf.end());
    EXPECT_EQ(AsText(DecompressLzfuRtf(stored)), rtf);
    // A raw size beyond the stored bytes gives what is there.
    stored[4] = 200;
    EXPECT_EQ(AsText(DecompressLzfuRtf(stored)), rtf);
}

TEST(Lzfu, OverlappingReferenceRepeatsFreshBytes) {
    // Literal 'A' lands at dictionary position 207; a reference to 207 of length 5 then reads
    // the bytes it is writing.
    std::vector<uint8_t> stream = Header(0, 6, "LZFu");
    stream.insert(stream.end(), {0x02, 'A', 0x0C, 0xF3});
    stream[0] = uint8_t(stream.size() - 4);
    EXPECT_EQ(AsText(DecompressLzfuRtf(stream)), "AAAAAA");
}

TEST(Lzfu, DamagedOrForeignStreams) {
    EXPECT_FALSE(DecompressLzfuRtf(Header(12, 5, "ABCD")).has_value());
    EXPECT_FALSE(DecompressLzfuRtf(std::vector<uint8_t>(15, 0)).has_value());
    // Header only: no text.
    EXPECT_EQ(AsText(DecompressLzfuRtf(Header(12, 40, "LZFu"))), "");
    // Truncated data ends the text early, with nothing appended.
    std::vector<uint8_t> truncated(SimpleExample.begin(), SimpleExample.begin() + 33);
    EXPECT_EQ(AsText(DecompressLzfuRtf(truncated)), "{\\rtf1\\ansi\\ansicpg1252\\pard h");
    // A size field larger than the data is bounded by the data.
    std::vector<uint8_t> lying = SimpleExample;
    lying[0] = 0xFF;
    lying[1] = 0xFF;
    EXPECT_EQ(AsText(DecompressLzfuRtf(lying)),
              "{\\rtf1\\ansi\\ansicpg1252\\pard hello world}\r\n");
}

}  // namespace
}  // namespace pelmora
