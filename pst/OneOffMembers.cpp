#include "pst/OneOffMembers.h"

#include "format/ByteReader.h"
#include "format/MultiValueList.h"
#include "format/OneOffEntryId.h"
#include "format/PropertyTypes.h"

namespace pelmora {

namespace {

constexpr uint32_t kMaxMembers = 255;
constexpr size_t kSmallestEntry = 37;
constexpr size_t kStringsOffset = 24;
constexpr uint16_t kUnicodeFlag = 0x8000;

// Reads one zero-terminated string at at; advances at past its terminator. A string that
// runs to the end of the entry ends there.
Text NextString(std::span<const uint8_t> entry, size_t& at, bool wide, CodePageConverter& converter,
                uint32_t codePage) {
    size_t start = at;
    if (start >= entry.size()) return std::nullopt;
    size_t unit = wide ? 2 : 1;
    while (at + unit <= entry.size() && !(entry[at] == 0 && (!wide || entry[at + 1] == 0)))
        at += unit;
    auto bytes = entry.subspan(start, std::min(at, entry.size()) - start);
    at += unit;
    if (bytes.empty()) return std::nullopt;
    return wide ? Utf16LeToUtf8(bytes) : converter.ToUtf8(bytes, codePage);
}

}  // namespace

void ParseOneOffMembers(std::span<const uint8_t> value, OneOffMemberList& list,
                        CodePageConverter& converter, uint32_t codePage) {
    auto count = ReadU32(value, 0);
    if (!count || *count > kMaxMembers || 4 + kSmallestEntry * *count > value.size()) return;
    const auto entries = SplitMultiValues(PT_MV_BINARY, value);
    if (!entries) return;
    // An entry whose offsets lie outside the value is passed over like any other that is not
    // a one-off entry id.
    for (const auto entry : entries->Values) {
        auto provider = SubRange(entry, 4, 16);
        auto flags = ReadU16(entry, 22);
        if (!provider || !flags ||
            !std::equal(provider->begin(), provider->end(), kOneOffProvider.begin()))
            continue;
        bool wide = (*flags & kUnicodeFlag) != 0;
        OneOffMember member;
        size_t at = kStringsOffset;
        member.DisplayName = NextString(entry, at, wide, converter, codePage);
        member.AddressType = NextString(entry, at, wide, converter, codePage);
        member.EmailAddress = NextString(entry, at, wide, converter, codePage);
        (wide ? list.WideMembers : list.Members).push_back(std::move(member));
    }
}

}  // namespace pelmora
