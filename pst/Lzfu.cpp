#include "pst/Lzfu.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "format/LittleEndian.h"
#include "format/PstCrc.h"

namespace pelmora {
namespace {

constexpr uint32_t CompressedType = 0x75465A4C;    // "LZFu"
constexpr uint32_t UncompressedType = 0x414C454D;  // "MELA"
constexpr size_t HeaderSize = 16;
constexpr size_t DictionarySize = 4096;

// The text every dictionary starts with.
constexpr std::string_view InitialDictionary =
    "{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss \\fmodern "
    "\\fscript \\fdecor MS Sans SerifSymbolArialTimes New RomanCourier{\\colortbl\\red0\\green0"
    "\\blue0\r\n\\par \\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx";
static_assert(InitialDictionary.size() == 207);

// The text an LZFu stream's data gives, up to its end marker (a reference to the dictionary's
// own write position) or the end of the data; compressedSize is the header's. ended tells
// whether the end marker was met. Past rawSize bytes the stream is known to disagree with its
// header and the walk stops: a damaged raw size or data never grows the output further.
std::vector<uint8_t> Decompress(std::span<const uint8_t> stream, uint64_t compressedSize,
                                size_t rawSize, bool& ended) {
    ended = false;
    const size_t end = static_cast<size_t>(std::min<uint64_t>(stream.size(), compressedSize + 4));
    std::vector<uint8_t> out;
    if (end <= HeaderSize) return out;
    // Each byte of input yields at most 17 bytes of output; a damaged raw size reserves no more.
    out.reserve(std::min(rawSize, (end - HeaderSize) * 17) + 1);

    std::array<uint8_t, DictionarySize> dictionary{};
    std::copy(InitialDictionary.begin(), InitialDictionary.end(), dictionary.begin());
    size_t writeAt = InitialDictionary.size();
    auto put = [&](uint8_t byte) {
        out.push_back(byte);
        dictionary[writeAt] = byte;
        writeAt = (writeAt + 1) % DictionarySize;
    };

    size_t at = HeaderSize;
    while (at < end && out.size() <= rawSize) {
        const uint8_t control = stream[at++];
        for (int bit = 0; bit < 8 && out.size() <= rawSize; ++bit) {
            if ((control & (1u << bit)) == 0) {
                if (at >= end) return out;
                put(stream[at++]);
                continue;
            }
            if (at + 1 >= end) return out;
            const unsigned word = unsigned(stream[at]) << 8 | stream[at + 1];
            at += 2;
            const size_t from = word >> 4;
            if (from == writeAt) {
                ended = true;
                return out;
            }
            const size_t length = (word & 0xF) + 2;
            for (size_t i = 0; i < length && out.size() <= rawSize; ++i)
                put(dictionary[(from + i) % DictionarySize]);
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> DecompressLzfuRtf(std::span<const uint8_t> stream,
                                                      RtfStreamCheck* check) {
    RtfStreamCheck unused = RtfStreamCheck::Sound;
    RtfStreamCheck& said = check != nullptr ? *check : unused;
    said = RtfStreamCheck::SizesDisagree;
    if (stream.size() < HeaderSize) return std::nullopt;
    const uint64_t compressedSize = Get32(stream.data());  // counts the bytes after this field
    const size_t rawSize = Get32(stream.data() + 4);
    const uint32_t type = Get32(stream.data() + 8);
    const uint32_t crc = Get32(stream.data() + 12);
    const bool sized = compressedSize + 4 == stream.size();
    // A stream cut short or run on fails its checksum too: its sizes tell what happened.
    const auto judge = [&](bool checksumRight, bool lengthRight) {
        said = !lengthRight     ? RtfStreamCheck::SizesDisagree
               : !checksumRight ? RtfStreamCheck::ChecksumFails
                                : RtfStreamCheck::Sound;
    };

    if (type == UncompressedType) {
        const size_t stored = std::min(rawSize, stream.size() - HeaderSize);
        judge(crc == 0, sized && stored == rawSize);
        return std::vector<uint8_t>(stream.begin() + HeaderSize,
                                    stream.begin() + HeaderSize + stored);
    }
    if (type != CompressedType) return std::nullopt;
    // The checksum covers the data as stored: the bytes after the header.
    const bool checksumRight = ComputePstCrc(stream.subspan(HeaderSize)) == crc;
    bool ended = false;
    auto out = Decompress(stream, compressedSize, rawSize, ended);
    judge(checksumRight, sized && ended && out.size() == rawSize);
    if (out.size() > rawSize) out.resize(rawSize);
    return out;
}

std::vector<uint8_t> LzfuRtfStart(std::span<const uint8_t> stream, size_t count) {
    if (stream.size() < HeaderSize) return {};
    const uint64_t compressedSize = Get32(stream.data());
    const size_t rawSize = std::min<size_t>(Get32(stream.data() + 4), count);
    const uint32_t type = Get32(stream.data() + 8);
    if (type == UncompressedType) {
        const size_t stored = std::min(rawSize, stream.size() - HeaderSize);
        return std::vector<uint8_t>(stream.begin() + HeaderSize,
                                    stream.begin() + HeaderSize + stored);
    }
    if (type != CompressedType) return {};
    bool ended = false;
    std::vector<uint8_t> out = Decompress(stream, compressedSize, rawSize, ended);
    if (out.size() > rawSize) out.resize(rawSize);
    return out;
}

}  // namespace pelmora
