/*
 * Tests how NormalizeStringToUtf8 guesses the encoding of raw string bytes. ASCII is kept as it
 * is, and valid UTF-8 is kept, except that a no-break space becomes a space and a soft hyphen
 * becomes "-". Latin-1 is re-encoded as UTF-8, and anything else is read as UTF-16LE. The expected
 * strings keep any terminator and stray trailing byte, so their sizes check the result's length as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pst/StringNormalization.h"

namespace pelmora {
namespace {

struct NormalizationCase {
    const char* name;
    std::vector<uint8_t> input;
    std::string expected;  // may hold zero bytes; its size is the result length
};

// Builds the expected result from byte values, so it can hold zero bytes and bytes above 0x7F.
std::string Bytes(std::initializer_list<uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Tab, CR, LF and 0x7F still count as ASCII, yet a line feed beside UTF-8 bytes makes {'a', 0x0A,
// 0xC3, 0xA9} two UTF-16 units. A control byte in Latin-1 does the same: {0xE9, 0x01} is the unit
// U+01E9, so C7 A9, and then the zero. {0x61, 0} stays two ASCII bytes, while {0x61, 0, 0x62, 0}
// reads as "ab". An odd trailing byte such as 0x01 is kept as it is.
TEST(StringNormalization, GuessesEachEncoding) {
    const std::vector<NormalizationCase> cases = {
        {"ascii with terminator",
         {'I', 'n', 'b', 'o', 'x', 0},
         Bytes({'I', 'n', 'b', 'o', 'x', 0})},
        {"ascii with tab and line ends",
         {'a', 9, 'b', 13, 10, 0x7F},
         Bytes({'a', 9, 'b', 13, 10, 0x7F})},
        {"utf-8 accents kept",
         {'c', 'a', 'f', 0xC3, 0xA9, ' ', 0xC3, 0xA0},
         "caf\xC3\xA9 \xC3\xA0"},
        {"utf-8 no-break space", {'a', 0xC2, 0xA0, 'b', 0xC3, 0xA9}, "a b\xC3\xA9"},
        {"utf-8 soft hyphen", {'a', 0xC2, 0xAD, 'b'}, "a-b"},
        {"utf-8 line feed and accent is utf-16",
         {'a', 0x0A, 0xC3, 0xA9},
         "\xE0\xA9\xA1\xEA\xA7\x83"},
        {"latin-1 with terminator",
         {0x63, 0x61, 0x66, 0xE9, 0},
         Bytes({0x63, 0x61, 0x66, 0xC3, 0xA9, 0})},
        {"latin-1 control byte is utf-16", {0xE9, 0x01, 0}, Bytes({0xC7, 0xA9, 0})},
        {"utf-16 pair", {0x61, 0, 0x62, 0}, "ab"},
        {"utf-16 single letter", {0x61, 0}, Bytes({0x61, 0})},
        {"zeros only", {0, 0, 0}, Bytes({0, 0, 0})},
        {"utf-16 odd length", {0x3A, 0x26, 0x01}, "\xE2\x98\xBA\x01"},
        {"utf-16 surrogate pair", {0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
        {"utf-16 lone surrogate",
         {0x00, 0xD8, 0x41, 0x00},
         "\xEF\xBF\xBD"
         "A"},
        {"utf-16 cjk",
         {0xE5, 0x65, 0x2C, 0x67, 0, 0},
         std::string("\xE6\x97\xA5\xE6\x9C\xAC") + '\0'},
        // Text that only looks like ASCII is taken as ASCII.
        {"utf-16 of ascii-looking units", {0x60, 0x4F, 0x7D, 0x59}, "`O}Y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeStringToUtf8(c.input), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace pelmora
