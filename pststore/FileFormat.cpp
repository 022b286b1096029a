#include "pststore/FileFormat.h"

#include <array>

namespace pelmora::pststore {

FileFormat FileFormat::For(Layout layout) {
    FileFormat f;
    f.Kind = layout;
    switch (layout) {
    case Layout::Unicode:
        break;
    case Layout::Ansi:
        f.Wide = false;
        f.Version = 14;
        f.BlockTrailerSize = 12;
        f.PageTrailerSize = 12;
        f.MaxBlockData = 8180;
        f.IdSize = 4;
        break;
    case Layout::Unicode4K:
        f.Version = 36;
        f.PageSize = 4096;
        f.BlockUnit = 512;
        f.MaxBlockSize = 65536;
        f.BlockTrailerSize = 24;
        f.PageTrailerSize = 24;
        f.MapBytes = 4064;
        f.MapRange = uint64_t(4064) * 8 * 512;
        f.FirstMap = 0x4000;
        break;
    }
    return f;
}

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t ComputeCrc(std::span<const uint8_t> bytes) {
    uint32_t crc = 0;
    for (uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint16_t ComputeSignature(uint64_t ib, uint64_t bid) {
    ib ^= bid;
    return uint16_t(uint16_t(ib >> 16) ^ uint16_t(ib));
}

Bytes Utf8ToUtf16(std::string_view text) {
    Bytes out;
    out.reserve(text.size() * 2);
    auto emit = [&](uint32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            Append16(out, uint16_t(0xD800 + (cp >> 10)));
            Append16(out, uint16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            Append16(out, uint16_t(cp));
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t c = uint8_t(text[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            emit(0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const uint8_t cc = uint8_t(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            emit(0xFFFD);
            ++i;
            continue;
        }
        emit(cp);
        i += len;
    }
    return out;
}

std::string Utf16ToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    auto put = [&](uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    };
    const size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        uint32_t u = Get16(&bytes[2 * i]);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const uint32_t low = Get16(&bytes[2 * i + 2]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
        put(u);
    }
    return out;
}

}  // namespace pelmora::pststore
