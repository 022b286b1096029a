/*
 * Turns one stored text value into UTF-8 by trying readings in a fixed order. Bytes that are all
 * ASCII text (tab, line ends and 0x7F included) before any trailing zeros pass through unchanged.
 * Printable ASCII mixed with two-byte UTF-8 sequences of the Latin-1 range is decoded to Latin-1.
 * A zero-terminated run of printable ASCII with bytes from 0xC0 up is taken as Latin-1. Anything
 * else is read as UTF-16LE. Latin-1 results are widened to one UTF-16LE unit per character and
 * passed to Utf16LeToUtf8.
 */
#include "pst/StringNormalization.h"

#include <algorithm>
#include <vector>

#include "platform/CodePage.h"

namespace pelmora {
namespace {

bool IsPlainTextByte(uint8_t b) {
    return (b >= 0x20 && b <= 0x7F) || b == 0x09 || b == 0x0A || b == 0x0D;
}
bool IsPrintableAscii(uint8_t b) { return b >= 0x20 && b <= 0x7E; }

// Width of a UTF-8 sequence of the Latin-1 range starting at i within the first `text` bytes:
// 2 for C2 A0..BF or C3 80..BF, else 0.
size_t Latin1Utf8SequenceAt(std::span<const uint8_t> bytes, size_t i, size_t text) {
    if (i + 1 >= text) return 0;
    const uint8_t lead = bytes[i], next = bytes[i + 1];
    if (lead == 0xC2 && next >= 0xA0 && next <= 0xBF) return 2;
    if (lead == 0xC3 && next >= 0x80 && next <= 0xBF) return 2;
    return 0;
}

// Pure ASCII gives false, so this only claims text holding at least one sequence.
bool IsUtf8OfLatin1(std::span<const uint8_t> bytes, size_t text) {
    bool sawSequence = false;
    for (size_t i = 0; i < text;) {
        if (IsPrintableAscii(bytes[i])) {
            ++i;
        } else if (Latin1Utf8SequenceAt(bytes, i, text) == 2) {
            sawSequence = true;
            i += 2;
        } else {
            return false;
        }
    }
    return sawSequence;
}

// The Latin-1 text as UTF-16LE bytes, the no-break space and the soft hyphen made plain.
std::vector<uint8_t> DecodeUtf8OfLatin1(std::span<const uint8_t> bytes, size_t text) {
    std::vector<uint8_t> utf16;
    utf16.reserve(bytes.size() * 2);
    // Runs over every byte, so trailing zeros become zero units, but sequences are recognised only
    // before `text`.
    for (size_t i = 0; i < bytes.size();) {
        uint8_t unit = bytes[i];
        if (Latin1Utf8SequenceAt(bytes, i, text) == 2) {
            const uint8_t lead = bytes[i], next = bytes[i + 1];
            // Example: C3 A9 gives 0xA9 + 0x40 = 0xE9, and C2 B5 gives 0xB5.
            unit = lead == 0xC2 ? next : uint8_t(next + 0x40);
            if (lead == 0xC2 && next == 0xA0) unit = ' ';  // no-break space
            if (lead == 0xC2 && next == 0xAD) unit = '-';  // soft hyphen
            ++i;
        }
        ++i;
        utf16.push_back(unit);
        utf16.push_back(0);
    }
    return utf16;
}

bool IsTerminatedLatin1(std::span<const uint8_t> bytes) {
    const size_t n = bytes.size();
    // Exactly one terminator: the last byte is zero and the one before it is not.
    if (n < 2 || bytes[n - 1] != 0 || bytes[n - 2] == 0) return false;
    bool sawHigh = false;
    for (size_t i = 0; i + 1 < n; ++i) {
        const uint8_t b = bytes[i];
        if (b >= 0xC0) {
            sawHigh = true;
        } else if (!IsPrintableAscii(b)) {
            return false;
        }
    }
    return sawHigh;
}

}  // namespace

std::string NormalizeStringToUtf8(std::span<const uint8_t> value) {
    const size_t n = value.size();
    size_t text = n;
    while (text > 0 && value[text - 1] == 0) --text;
    const auto head = value.first(text);

    if (std::all_of(head.begin(), head.end(), IsPlainTextByte)) {
        return std::string(value.begin(), value.end());
    }
    if (IsUtf8OfLatin1(value, text)) return Utf16LeToUtf8(DecodeUtf8OfLatin1(value, text));
    std::vector<uint8_t> utf16;
    if (IsTerminatedLatin1(value)) {
        utf16.reserve(n * 2);
        for (uint8_t b : value) utf16.insert(utf16.end(), {b, 0});
        return Utf16LeToUtf8(utf16);
    }
    // An odd last byte is a unit of its own.
    if (n % 2 == 0) return Utf16LeToUtf8(value);
    // A zero high byte is added to the odd last byte so it forms a full unit.
    utf16.assign(value.begin(), value.end());
    utf16.push_back(0);
    return Utf16LeToUtf8(utf16);
}

}  // namespace pelmora
