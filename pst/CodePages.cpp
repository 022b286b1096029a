/*
 * Checks an internet code page number two ways: against a sorted table of defined identifiers by
 * binary search, and against the character set an HTML body names near its start. CharsetName
 * finds the first case-insensitive "charset=" and lowercases the name after it into the caller's
 * 32-byte buffer. HtmlCharsetRefutes looks that name up in kCharsets and refutes only numbers
 * outside a known name's range.
 */
#include "pst/CodePages.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace pelmora {
namespace {

// The code page identifiers Windows defines, in rising order.
constexpr uint16_t kCodePages[] = {
    0,     37,    437,   500,   708,   709,   710,   720,   737,   775,   850,   852,   855,
    857,   858,   860,   861,   862,   863,   864,   865,   866,   869,   870,   874,   875,
    932,   936,   949,   950,   1026,  1047,  1140,  1141,  1142,  1143,  1144,  1145,  1146,
    1147,  1148,  1149,  1200,  1201,  1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,
    1258,  1361,  10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10010, 10017,
    10021, 10029, 10079, 10081, 10082, 12000, 12001, 20000, 20001, 20002, 20003, 20004, 20005,
    20105, 20106, 20107, 20108, 20127, 20261, 20269, 20273, 20277, 20278, 20280, 20284, 20285,
    20290, 20297, 20420, 20423, 20424, 20833, 20838, 20866, 20871, 20880, 20905, 20924, 20932,
    20936, 20949, 21025, 21027, 21866, 28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598,
    28599, 28603, 28605, 29001, 38598, 50220, 50221, 50222, 50225, 50227, 50229, 50930, 50931,
    50933, 50935, 50936, 50937, 50939, 51932, 51936, 51949, 51950, 52936, 54936, 57002, 57003,
    57004, 57005, 57006, 57007, 57008, 57009, 57010, 57011, 65000, 65001};

// A character set's name and the code pages a store gives beside it: its own, and for the
// Japanese ISO-2022 set the variants that share its name.
struct Charset {
    std::string_view Name;
    uint16_t First;
    // First and Last bound an inclusive range; only iso-2022-jp spans more than one number.
    uint16_t Last;
};
// A name missing from this table refutes nothing, so adding a row can only make refutation
// stricter.
constexpr Charset kCharsets[] = {
    {"utf-8", 65001, 65001},      {"utf-7", 65000, 65000},       {"us-ascii", 20127, 20127},
    {"iso-8859-1", 28591, 28591}, {"iso-8859-2", 28592, 28592},  {"iso-8859-5", 28595, 28595},
    {"iso-8859-7", 28597, 28597}, {"iso-8859-15", 28605, 28605}, {"windows-1250", 1250, 1250},
    {"windows-1251", 1251, 1251}, {"windows-1252", 1252, 1252},  {"windows-1253", 1253, 1253},
    {"windows-1254", 1254, 1254}, {"windows-1257", 1257, 1257},  {"iso-2022-jp", 50220, 50222},
    {"shift_jis", 932, 932},      {"euc-jp", 51932, 51932},      {"gb2312", 936, 936},
    {"big5", 950, 950},           {"ks_c_5601-1987", 949, 949},  {"euc-kr", 51949, 51949},
    {"koi8-r", 20866, 20866},     {"koi8-u", 21866, 21866},      {"gb18030", 54936, 54936}};

// Meta tags stand in the head, before the body's text.
constexpr std::size_t kHeadBytes = 4096;

// ASCII letters only, so bytes of other encodings pass through unchanged.
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The character set name after the first "charset=" of text, in lower case (at most 31
// characters); empty where it names none.
std::string_view CharsetName(std::string_view text, char (&name)[32]) {
    static constexpr std::string_view kKey = "charset=";
    // Each start leaves room for the whole key, so text[at + i] stays in bounds.
    for (std::size_t at = 0; at + kKey.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < kKey.size() && Lower(text[at + i]) == kKey[i]) ++i;
        if (i < kKey.size()) continue;
        // The search ends at the first full match: a later "charset=" is never looked at, even
        // when this one gives no name.
        at += kKey.size();
        // At most one opening quote, of either kind, is skipped; a closing quote is no name
        // character and ends the name.
        if (at < text.size() && (text[at] == '"' || text[at] == '\'')) ++at;
        std::size_t length = 0;
        while (at + length < text.size() && length < sizeof name) {
            const char c = Lower(text[at + length]);
            if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '-' && c != '_') break;
            name[length++] = c;
        }
        // A name of 32 characters or more fills the buffer and gives empty, so no cut-off name can
        // match a table row.
        return length < sizeof name ? std::string_view(name, length) : std::string_view();
    }
    return {};
}

}  // namespace

bool CodePageExists(uint32_t number) {
    // Numbers above 0xFFFF are rejected before the uint16_t cast, which would otherwise wrap them
    // onto small identifiers.
    return number <= 0xFFFF &&
           std::binary_search(std::begin(kCodePages), std::end(kCodePages), uint16_t(number));
}

bool HtmlCharsetRefutes(std::span<const uint8_t> html, uint32_t number) {
    // A body shorter than kHeadBytes is taken whole; an empty body names nothing.
    const auto head = html.first(std::min(html.size(), kHeadBytes));
    char buffer[32];
    const std::string_view name = CharsetName(
        std::string_view(reinterpret_cast<const char*>(head.data()), head.size()), buffer);
    if (name.empty()) return false;
    for (const Charset& charset : kCharsets)
        if (charset.Name == name) return number < charset.First || number > charset.Last;
    return false;
}

}  // namespace pelmora
