#include "pststore/OneOffEntryId.h"

namespace pelmora::pststore {
namespace {

constexpr uint8_t kOneOffProvider[16] = {0x81, 0x2B, 0x1F, 0xA4, 0xBE, 0xA3, 0x10, 0x19,
                                         0x9D, 0x6E, 0x00, 0xDD, 0x01, 0x0F, 0x54, 0x02};

// Decodes one UTF-8 sequence at text[i]; advances i. Returns U+FFFD for a bad sequence.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto byte = [&](size_t at) { return uint8_t(text[at]); };
    const uint8_t lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead < 0xF5   ? 3
                : lead >= 0xE0                ? 2
                : lead >= 0xC2 && lead < 0xE0 ? 1
                                              : -1;
    if (extra < 0 || i + extra > text.size()) return 0xFFFD;
    char32_t value = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
        value = value << 6 | (byte(i++) & 0x3F);
    }
    const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (value < minimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000))
        return 0xFFFD;
    return value;
}

void PutUnit(Bytes& out, uint16_t unit) {
    out.push_back(uint8_t(unit));
    out.push_back(uint8_t(unit >> 8));
}

// UTF-8 to UTF-16LE bytes, without a terminator; invalid bytes become U+FFFD.
Bytes Utf16LeBytes(const std::string& utf8) {
    Bytes out;
    out.reserve(utf8.size() * 2);
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = NextCodePoint(utf8, i);
        if (c >= 0x10000) {
            c -= 0x10000;
            PutUnit(out, uint16_t(0xD800 + (c >> 10)));
            PutUnit(out, uint16_t(0xDC00 + (c & 0x3FF)));
        } else {
            PutUnit(out, uint16_t(c));
        }
    }
    return out;
}

}  // namespace

Bytes MakeOneOffEntryId(const std::string& displayName, const std::string& addressType,
                        const std::string& address) {
    Bytes id(4, 0);
    id.insert(id.end(), std::begin(kOneOffProvider), std::end(kOneOffProvider));
    id.insert(id.end(), {0x00, 0x00, 0x01, 0x90});
    for (const std::string* text : {&displayName, &addressType, &address}) {
        Bytes units = Utf16LeBytes(*text);
        id.insert(id.end(), units.begin(), units.end());
        PutUnit(id, 0);
    }
    return id;
}

}  // namespace pelmora::pststore
