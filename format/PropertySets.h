#pragma once
// GUIDs and the property sets of named properties. The reader's name-to-id map, the store
// library and the item writers all name sets through these constants.
// MS-OXPROPS 1.3.2 Commonly Used Property Sets; MS-PST 2.4.7.1 (wGuid 1 and 2 stand for
// PS_MAPI and PS_PUBLIC_STRINGS); MS-DTYP 2.3.4.3 GUID text form.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// A GUID's text, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, kept in place so that
// a constant's text can be named where a string_view is taken.
struct GuidText {
    std::array<char, 38> Chars{};
    constexpr operator std::string_view() const { return {Chars.data(), Chars.size()}; }
};

// A 128-bit GUID in its stored byte order (Data1..Data3 little-endian).
struct Guid {
    std::array<uint8_t, 16> Bytes{};

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with or without braces, any letter case.
    static constexpr std::optional<Guid> Parse(std::string_view text);
    constexpr GuidText Text() const;
    std::string ToString() const { return std::string(std::string_view(Text())); }
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

namespace guid_detail {

constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Text order is Data1..Data3 big-endian, the stored order little-endian for those fields:
// the stored byte at each place of the text's sixteen.
inline constexpr std::array<uint8_t, 16> kTextOrder{3, 2, 1,  0,  5,  4,  7,  6,
                                                    8, 9, 10, 11, 12, 13, 14, 15};

constexpr bool IsDash(size_t at) { return at == 8 || at == 13 || at == 18 || at == 23; }

// A constant's text, checked while compiling.
consteval Guid Known(std::string_view text) {
    auto guid = Guid::Parse(text);
    if (!guid) throw "not a GUID";
    return *guid;
}

}  // namespace guid_detail

constexpr std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    Guid guid;
    size_t n = 0;
    for (size_t at = 0; at < text.size();) {
        if (guid_detail::IsDash(at)) {
            if (text[at] != '-') return std::nullopt;
            ++at;
            continue;
        }
        const int high = guid_detail::HexDigit(text[at]);
        const int low = guid_detail::HexDigit(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        guid.Bytes[guid_detail::kTextOrder[n++]] = uint8_t(high * 16 + low);
        at += 2;
    }
    return guid;
}

constexpr GuidText Guid::Text() const {
    constexpr char kDigits[] = "0123456789ABCDEF";
    GuidText text;
    text.Chars[0] = '{';
    size_t at = 1;
    for (size_t n = 0; n < 16; ++n) {
        if (guid_detail::IsDash(at - 1)) text.Chars[at++] = '-';
        const uint8_t byte = Bytes[guid_detail::kTextOrder[n]];
        text.Chars[at++] = kDigits[byte >> 4];
        text.Chars[at++] = kDigits[byte & 0xF];
    }
    text.Chars[at] = '}';
    return text;
}

// Well-known property sets of named properties.
inline constexpr Guid kPsMapi = guid_detail::Known("{00020328-0000-0000-C000-000000000046}");
inline constexpr Guid kPsPublicStrings =
    guid_detail::Known("{00020329-0000-0000-C000-000000000046}");
inline constexpr Guid kPsetIdCommon = guid_detail::Known("{00062008-0000-0000-C000-000000000046}");
inline constexpr Guid kPsetIdAddress = guid_detail::Known("{00062004-0000-0000-C000-000000000046}");
inline constexpr Guid kPsetIdAppointment =
    guid_detail::Known("{00062002-0000-0000-C000-000000000046}");
inline constexpr Guid kPsetIdTask = guid_detail::Known("{00062003-0000-0000-C000-000000000046}");
inline constexpr Guid kPsetIdNote = guid_detail::Known("{0006200E-0000-0000-C000-000000000046}");
inline constexpr Guid kPsetIdLog = guid_detail::Known("{0006200A-0000-0000-C000-000000000046}");
inline constexpr Guid kPsetIdMeeting = guid_detail::Known("{6ED8DA90-450B-101B-98DA-00AA003F1305}");
inline constexpr Guid kPsInternetHeaders =
    guid_detail::Known("{00020386-0000-0000-C000-000000000046}");

}  // namespace pelmora
