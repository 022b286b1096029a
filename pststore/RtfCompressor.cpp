#include "pststore/RtfCompressor.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "format/LittleEndian.h"
#include "format/PstCrc.h"

namespace pelmora::pststore {
namespace {

// The dictionary every LZFu stream starts with.
constexpr std::string_view kPrebuf =
    "{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss \\fmodern "
    "\\fscript \\fdecor MS Sans SerifSymbolArialTimes New RomanCourier{\\colortbl\\red0\\green0"
    "\\blue0\r\n\\par \\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx";
constexpr size_t kDictionarySize = 4096;
constexpr size_t kMaxMatch = 17;
constexpr size_t kMinMatch = 2;
constexpr uint32_t kCompressedMagic = 0x75465A4C;  // "LZFu"

// The decoder's 4 KB ring of recent bytes, with chains of the positions where each pair of
// bytes starts so that a match is looked for only where it can begin.
class Dictionary {
  public:
    Dictionary() : Head(65536, kNone), Previous(kDictionarySize, kNone) {
        for (char byte : kPrebuf) Add(uint8_t(byte));
    }
    // Longest earlier run equal to the start of the input, as (offset, length).
    std::pair<size_t, size_t> LongestMatch(std::string_view input) const {
        size_t bestOffset = 0, bestLength = 0;
        if (input.size() < kMinMatch) return {0, 0};
        const size_t limit = std::min(kMaxMatch, input.size());
        uint16_t candidate = Head[PairKey(uint8_t(input[0]), uint8_t(input[1]))];
        for (int steps = 0; candidate != kNone && steps < 64; ++steps) {
            const size_t distance = (WritePos + kDictionarySize - candidate) % kDictionarySize;
            size_t length = 0;
            while (distance != 0 && length < limit) {
                // A match may run into the bytes it writes itself, as the decoder copies byte
                // by byte; those are the input's own bytes.
                const uint8_t have = length < distance
                                         ? Bytes[(candidate + length) % kDictionarySize]
                                         : uint8_t(input[length - distance]);
                if (have != uint8_t(input[length])) break;
                ++length;
            }
            if (length > bestLength) {
                bestLength = length;
                bestOffset = candidate;
                if (length == limit) break;
            }
            candidate = Previous[candidate];
        }
        return {bestOffset, bestLength};
    }
    void Add(uint8_t byte) {
        Bytes[WritePos] = byte;
        if (Filled > 0) {
            const size_t pairStart = (WritePos + kDictionarySize - 1) % kDictionarySize;
            const size_t key = PairKey(Bytes[pairStart], byte);
            Previous[pairStart] = Head[key];
            Head[key] = uint16_t(pairStart);
        }
        WritePos = (WritePos + 1) % kDictionarySize;
        if (Filled < kDictionarySize) ++Filled;
    }
    size_t Position() const { return WritePos; }

  private:
    static constexpr uint16_t kNone = 0xFFFF;  // positions are below 4096
    static size_t PairKey(uint8_t first, uint8_t second) { return size_t(first) << 8 | second; }

    std::array<uint8_t, kDictionarySize> Bytes{};
    std::vector<uint16_t> Head;
    std::vector<uint16_t> Previous;
    size_t WritePos = 0;
    size_t Filled = 0;
};

}  // namespace

std::vector<uint8_t> CompressRtf(std::string_view rtf) {
    std::vector<uint8_t> out(16, 0);
    Dictionary dictionary;
    size_t position = 0;
    bool ended = false;
    while (!ended) {
        const size_t controlAt = out.size();
        out.push_back(0);
        uint8_t control = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (position >= rtf.size()) {
                // The end marker: a reference to the dictionary's own write position.
                control |= uint8_t(1u << bit);
                const uint16_t reference = uint16_t(dictionary.Position() << 4);
                out.push_back(uint8_t(reference >> 8));
                out.push_back(uint8_t(reference));
                ended = true;
                break;
            }
            auto [offset, length] = dictionary.LongestMatch(rtf.substr(position));
            if (length >= kMinMatch) {
                control |= uint8_t(1u << bit);
                const uint16_t reference = uint16_t((offset << 4) | (length - kMinMatch));
                out.push_back(uint8_t(reference >> 8));
                out.push_back(uint8_t(reference));
                for (size_t i = 0; i < length; ++i) dictionary.Add(uint8_t(rtf[position + i]));
                position += length;
            } else {
                out.push_back(uint8_t(rtf[position]));
                dictionary.Add(uint8_t(rtf[position]));
                ++position;
            }
        }
        out[controlAt] = control;
    }
    Put32(&out[0], uint32_t(out.size() - 4));
    Put32(&out[4], uint32_t(rtf.size()));
    Put32(&out[8], kCompressedMagic);
    // The stream's CRC is the one PST pages and blocks carry.
    Put32(&out[12], ComputePstCrc(std::span(out).subspan(16)));
    return out;
}

}  // namespace pelmora::pststore
