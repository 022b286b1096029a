#include "pst/StringNormalization.h"

#include <algorithm>
#include <vector>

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

std::vector<char16_t> DecodeUtf8OfLatin1(std::span<const uint8_t> bytes, size_t text) {
    std::vector<char16_t> units;
    for (size_t i = 0; i < bytes.size();) {
        if (Latin1Utf8SequenceAt(bytes, i, text) == 2) {
            const uint8_t lead = bytes[i], next = bytes[i + 1];
            char16_t unit = lead == 0xC2 ? next : char16_t(next + 0x40);
            if (lead == 0xC2 && next == 0xA0) unit = u' ';  // no-break space
            if (lead == 0xC2 && next == 0xAD) unit = u'-';  // soft hyphen
            units.push_back(unit);
            i += 2;
        } else {
            units.push_back(bytes[i++]);
        }
    }
    return units;
}

bool IsTerminatedLatin1(std::span<const uint8_t> bytes) {
    const size_t n = bytes.size();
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

void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Utf16ToUtf8(std::span<const char16_t> units) {
    std::string out;
    out.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendCodePoint(out,
                            0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendCodePoint(out, 0xFFFD);
        } else {
            AppendCodePoint(out, u);
        }
    }
    return out;
}

std::string NormalizeStringToUtf8(std::span<const uint8_t> value) {
    const size_t n = value.size();
    size_t text = n;
    while (text > 0 && value[text - 1] == 0) --text;
    const auto head = value.first(text);

    if (std::all_of(head.begin(), head.end(), IsPlainTextByte)) {
        return std::string(value.begin(), value.end());
    }
    if (IsUtf8OfLatin1(value, text)) {
        return Utf16ToUtf8(DecodeUtf8OfLatin1(value, text));
    }
    if (IsTerminatedLatin1(value)) {
        return Utf16ToUtf8(std::vector<char16_t>(value.begin(), value.end()));
    }
    std::vector<char16_t> units((n + 1) / 2);
    for (size_t i = 0; i < units.size(); ++i) {
        const uint8_t high = 2 * i + 1 < n ? value[2 * i + 1] : 0;
        units[i] = char16_t(value[2 * i] | high << 8);
    }
    return Utf16ToUtf8(units);
}

}  // namespace pelmora
