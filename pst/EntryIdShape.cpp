#include "pst/EntryIdShape.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "format/LittleEndian.h"
#include "format/OneOffEntryId.h"

namespace pelmora {
namespace {

// The properties that hold a person's entry id: the item's, the sender's, the represented
// sender's, the receivers', a read receipt's, the creator's and the last modifier's.
constexpr uint16_t kPersonEntryIds[] = {0x0FFF, 0x0C19, 0x0041, 0x003F,
                                        0x0043, 0x0046, 0x3FF9, 0x3FFB};

// The directory provider {C840A7DC-42C0-1A10-B4B9-08002B2FE182} as stored.
constexpr std::array<uint8_t, 16> kDirectoryProvider = {
    0xDC, 0xA7, 0x40, 0xC8, 0xC0, 0x42, 0x10, 0x1A, 0xB4, 0xB9, 0x08, 0x00, 0x2B, 0x2F, 0xE1, 0x82};

// The flags and the provider that open every entry id.
constexpr std::size_t kProviderEnd = 20;
// A one-off entry id's version and format word after them; its texts are UTF-16 where the
// word's top bit is set.
constexpr std::size_t kOneOffTexts = kProviderEnd + 4;
constexpr uint16_t kOneOffUnicode = 0x8000;
// A directory entry id's version and type after them, then its distinguished name.
constexpr std::size_t kDirectoryName = kProviderEnd + 8;

bool Opens(std::span<const uint8_t> bytes, const std::array<uint8_t, 16>& provider) {
    return std::equal(provider.begin(), provider.end(), bytes.begin() + 4);
}

// Whether bytes are texts of unit bytes each ending in NUL, count of them, and nothing after.
bool EndsWithTexts(std::span<const uint8_t> bytes, std::size_t unit, int count) {
    std::size_t at = 0;
    for (int text = 0; text < count; ++text) {
        for (;; at += unit) {
            if (at + unit > bytes.size()) return false;
            if (std::all_of(bytes.begin() + at, bytes.begin() + at + unit,
                            [](uint8_t byte) { return byte == 0; }))
                break;
        }
        at += unit;
    }
    return at == bytes.size();
}

}  // namespace

bool EntryIdWhole(uint16_t id, std::span<const uint8_t> bytes) {
    // Sound files keep an entry id they have none of as an empty value.
    if (bytes.empty() || std::ranges::find(kPersonEntryIds, id) == std::end(kPersonEntryIds))
        return true;
    if (bytes.size() < kProviderEnd) return false;
    if (Opens(bytes, kOneOffProvider)) {
        if (bytes.size() < kOneOffTexts) return false;
        const std::size_t unit = (Get16(&bytes[kProviderEnd + 2]) & kOneOffUnicode) != 0 ? 2 : 1;
        return EndsWithTexts(bytes.subspan(kOneOffTexts), unit, 3);
    }
    if (Opens(bytes, kDirectoryProvider)) return bytes.size() > kDirectoryName && bytes.back() == 0;
    return true;
}

}  // namespace pelmora
