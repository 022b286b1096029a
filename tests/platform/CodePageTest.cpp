#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "support/PinnedLocale.h"

namespace pelmora {
namespace {

// The routine's result read back as UTF-16 code units.
std::u16string Convert(std::string_view utf8) {
    // An exact-size heap copy, so that the address sanitizer sees any read past the end.
    const std::vector<char> exact(utf8.begin(), utf8.end());
    const std::vector<uint8_t> bytes = Utf8ToUtf16Le(std::string_view(exact.data(), exact.size()));
    EXPECT_EQ(bytes.size() % 2, 0u);
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return units;
}

TEST(Utf8ToUtf16LeTest, DecodesWellFormedAndReplacesEachMaximalBadSubpart) {
    const std::u16string bad = u"\uFFFD";
    const struct {
        std::string_view utf8;
        std::u16string utf16;
    } cases[] = {
        // Well-formed, one to four bytes, at the edges of each length.
        {"", u""},
        {std::string_view("\0A\x7F", 3), std::u16string(u"\0A\x7F", 3)},
        {"\xC2\x80\xDF\xBF", u"\u0080\u07FF"},
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", u"\u0800\uD7FF\uE000\uFFFF"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        // Bytes that start no sequence: stray continuations, C0 and C1, F5 to FF.
        {"\x80\xBF", bad + bad},
        {"\xC0\x80", bad + bad},
        {"a\xC1\xAF", u"a" + bad + bad},
        {"\xF5\x80\x80\x80", bad + bad + bad + bad},
        {"a\xF8\x80\x80\x80z", u"a" + bad + bad + bad + bad + u"z"},
        {"\xFC\x84\x80\x80\x80\x80", std::u16string(6, u'\uFFFD')},
        {"\xFE\xFF", bad + bad},
        // Overlong forms, encoded surrogates and code points past U+10FFFF: the lead alone is
        // the bad subpart, each following byte is a stray continuation.
        {"\xE0\x80\xAF", bad + bad + bad},
        {"\xF0\x8F\xBF\xBF", bad + bad + bad + bad},
        {"\xED\xA0\x80\xED\xBF\xBF", std::u16string(6, u'\uFFFD')},
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},
        // A sequence broken off by a byte that cannot continue it: one U+FFFD for what came
        // before, and the byte is read again.
        {"\xC3"
         "A",
         bad + u"A"},
        {"\xE2\x82"
         "A",
         bad + u"A"},
        {"\xF0\x9F\x98"
         "A",
         bad + u"A"},
        {"\xE2\x82\xE2\x82\xAC", bad + u"\u20AC"},
        // The standard's own example of maximal subparts.
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         u"a" + bad + bad + bad + u"b" + bad + u"c" + bad + bad + u"d"},
        // Cut short by the end of the text.
        {"\xC3", bad},
        {"ab\xE2\x82", u"ab" + bad},
        {"\xF0\x9F\x98", bad},
        {"\xF4", bad},
    };
    for (const auto& c : cases) {
        std::string hex;
        for (unsigned char b : c.utf8) {
            hex += "0123456789ABCDEF"[b >> 4];
            hex += "0123456789ABCDEF"[b & 15];
        }
        EXPECT_EQ(Convert(c.utf8), c.utf16) << hex;
    }
}

// The word-at-a-time ASCII path: runs of every length around the word size, with a two-byte
// and a four-byte character at each position, and every ASCII value widened.
TEST(Utf8ToUtf16LeTest, AsciiRunsOfAnyLengthAroundOtherCharacters) {
    for (size_t before = 0; before <= 33; ++before) {
        for (size_t after : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(17)}) {
            std::string utf8;
            std::u16string expected;
            auto ascii = [&](size_t count) {
                for (size_t i = 0; i < count; ++i) {
                    const char c = static_cast<char>((utf8.size() * 37 + before) % 128);
                    utf8 += c;
                    expected += static_cast<char16_t>(c);
                }
            };
            ascii(before);
            utf8 += "\xC3\xA9\xF0\x9F\x98\x80";
            expected += u"\u00E9\U0001F600";
            ascii(after);
            EXPECT_EQ(Convert(utf8), expected) << before << " + " << after;
        }
    }
}

// The other way, four units at a time: ASCII runs of every length around that size, around a
// character whose low byte is not ASCII, one whose low byte is (U+0141) and a surrogate pair.
TEST(Utf16LeToUtf8Test, AsciiRunsOfAnyLengthAroundOtherCharacters) {
    for (size_t before = 0; before <= 9; ++before) {
        for (size_t after = 0; after <= 9; ++after) {
            std::vector<uint8_t> utf16;
            std::string expected;
            auto ascii = [&](size_t count) {
                for (size_t i = 0; i < count; ++i) {
                    const char c = static_cast<char>((expected.size() * 37 + before) % 128);
                    utf16.insert(utf16.end(), {static_cast<uint8_t>(c), 0});
                    expected += c;
                }
            };
            // Each character alone among ASCII units, which may share its four.
            const struct {
                std::vector<uint8_t> Units;
                std::string Utf8;
            } others[] = {{{0xE9, 0x00}, "\xC3\xA9"},
                          {{0x41, 0x01}, "\xC5\x81"},
                          {{0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"}};
            for (const auto& other : others) {
                ascii(before);
                utf16.insert(utf16.end(), other.Units.begin(), other.Units.end());
                expected += other.Utf8;
                ascii(after);
            }
            EXPECT_EQ(Utf16LeToUtf8(utf16), expected) << before << " + " << after;
        }
    }
}

TEST(Utf8ToUtf16LeTest, EveryScalarValueSurvivesTheRoundTripThroughUtf8) {
    std::vector<uint8_t> utf16;
    for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        auto unit = [&utf16](uint32_t u) {
            utf16.push_back(static_cast<uint8_t>(u));
            utf16.push_back(static_cast<uint8_t>(u >> 8));
        };
        if (cp < 0x10000) {
            unit(cp);
        } else {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    EXPECT_TRUE(Utf8ToUtf16Le(Utf16LeToUtf8(utf16)) == utf16);
}

TEST(SystemCodePageTest, TheLocaleNamesThePageOfItsLanguage) {
    const struct {
        const char* Locale;
        uint32_t CodePage;
    } cases[] = {
        {"ja_JP.UTF-8", 932},
        {"ja", 932},
        {"zh_CN.UTF-8", 936},
        {"zh_SG", 936},
        {"zh_TW.Big5", 950},
        {"zh_HK.UTF-8", 950},
        {"ko_KR.EUC-KR", 949},
        {"th_TH", 874},
        {"pl_PL.UTF-8", 1250},
        {"cs_CZ", 1250},
        {"hu_HU", 1250},
        {"sk_SK", 1250},
        {"sl_SI", 1250},
        {"hr_HR", 1250},
        {"ro_RO", 1250},
        {"sq_AL", 1250},
        {"ru_RU.UTF-8", 1251},
        {"uk_UA", 1251},
        {"bg_BG", 1251},
        {"be_BY", 1251},
        {"sr_RS@latin", 1251},
        {"mk_MK", 1251},
        {"el_GR.UTF-8", 1253},
        {"tr_TR", 1254},
        {"az_AZ", 1254},
        {"he_IL", 1255},
        {"ar_EG.UTF-8", 1256},
        {"fa_IR", 1256},
        {"ur_PK", 1256},
        {"et_EE", 1257},
        {"lv_LV", 1257},
        {"lt_LT", 1257},
        {"vi_VN", 1258},
        {"en_US.UTF-8", 1252},
        {"de_DE@euro", 1252},
        {"fr_FR", 1252},
        {"C", 1252},
        {"C.UTF-8", 1252},
        {"POSIX", 1252},
        {"", 1252},
        // A language whose name only begins like one of the table's.
        {"jav_ID", 1252},
    };
    for (const auto& c : cases) EXPECT_EQ(CodePageOfLocale(c.Locale), c.CodePage) << c.Locale;
}

TEST(SystemCodePageTest, TheFirstLocaleVariableSetWinsAndASettingOverridesIt) {
    {
        test::PinnedLocale locale("ja_JP.UTF-8", "ru_RU.UTF-8", "el_GR.UTF-8");
        EXPECT_EQ(SystemCodePage(), 932u);
    }
    {
        test::PinnedLocale locale("", "ru_RU.UTF-8", "el_GR.UTF-8");
        EXPECT_EQ(SystemCodePage(), 1251u);
    }
    {
        test::PinnedLocale locale(std::nullopt, std::nullopt, "el_GR.UTF-8");
        EXPECT_EQ(SystemCodePage(), 1253u);
    }
    {
        test::PinnedLocale locale(std::nullopt, std::nullopt, std::nullopt);
        EXPECT_EQ(SystemCodePage(), 1252u);
    }
    test::PinnedLocale locale("ja_JP.UTF-8");
    EXPECT_EQ(SystemCodePage(0), 932u);
    EXPECT_EQ(SystemCodePage(1251), 1251u);
    EXPECT_EQ(SystemCodePage(936), 936u);
    EXPECT_EQ(SystemCodePage(65001), 65001u);
    // A setting that names no page of 8-bit texts leaves the locale's.
    EXPECT_EQ(SystemCodePage(1200), 932u);
    EXPECT_EQ(SystemCodePage(4242), 932u);
}

}  // namespace
}  // namespace pelmora
