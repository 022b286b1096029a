#include "pststore/FileFormat.h"

namespace pelmora::pststore {

FileFormat FileFormat::For(Layout layout) {
    FileFormat f;
    f.Kind = layout;
    f.Fields = layout == Layout::Ansi        ? &kAnsiFileLayout
               : layout == Layout::Unicode4K ? &kUnicode4kFileLayout
                                             : &kUnicodeFileLayout;
    f.Wide = f.Fields->IdSize == 8;
    f.Version = f.Fields->Version;
    f.PageSize = f.Fields->PageSize;
    f.BlockUnit = f.Fields->BlockUnit;
    f.MaxBlockSize = f.Fields->MaxBlockSize;
    f.BlockTrailerSize = f.Fields->BlockTrailerSize;
    f.PageTrailerSize = f.Fields->PageTrailerSize;
    f.IdSize = f.Fields->IdSize;
    switch (layout) {
        case Layout::Unicode:
            break;
        case Layout::Ansi:
            f.MaxBlockData = 8180;
            break;
        case Layout::Unicode4K:
            f.MapBytes = 4064;
            f.MapRange = uint64_t(4064) * 8 * 512;
            f.FirstMap = 0x4000;
            break;
    }
    return f;
}

Bytes Utf8ToUtf16(std::string_view text) {
    // No sequence gives more than two bytes of UTF-16 per byte of UTF-8.
    Bytes out(text.size() * 2);
    uint8_t* to = out.data();
    auto unit = [&to](uint32_t u) {
        to[0] = uint8_t(u);
        to[1] = uint8_t(u >> 8);
        to += 2;
    };
    auto emit = [&](uint32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t c = uint8_t(text[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            unit(c);
            ++i;
            continue;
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
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            emit(0xFFFD);
            ++i;
            continue;
        }
        emit(cp);
        i += len;
    }
    out.resize(size_t(to - out.data()));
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
