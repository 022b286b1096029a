#include "writers/HtmlCharset.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/CodePage.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// Tested in this order, as substrings of the lower-cased name: a pattern that another one
// contains comes after it ("iso-8859-15" and "iso-8859-13" before "iso-8859-1").
constexpr CharsetName kCharsetNames[] = {
    {"big5", 950},           {"euc-jp", 51932},      {"euc-kr", 949},        {"gb2312", 936},
    {"hz-gb-2312", 52936},   {"iso-2022-jp", 50220}, {"iso-2022-kr", 50225}, {"iso-8859-15", 28605},
    {"iso-8859-13", 28603},  {"iso-8859-1", 28591},  {"iso-8859-2", 28592},  {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},   {"iso-8859-5", 28595},  {"iso-8859-6", 28596},  {"iso-8859-7", 28597},
    {"iso-8859-8-i", 1255},  {"iso-8859-8", 28598},  {"iso-8859-9", 28599},  {"shift_jis", 932},
    {"tis-620", 874},        {"utf-16", 1200},       {"utf-7", 65000},       {"utf-8", 65001},
    {"ks_c_5601-1987", 949}, {"us-ascii", 20127},    {"windows-1250", 1250}, {"windows-1251", 1251},
    {"windows-1252", 1252},  {"windows-1253", 1253}, {"windows-1254", 1254}, {"windows-1255", 1255},
    {"windows-1256", 1256},  {"windows-1257", 1257}, {"windows-1258", 1258}, {"windows-874", 874},
    {"windows-936", 936},    {"gb18030", 54936},     {"koi8-r", 20866},      {"koi8-u", 21866},
};

constexpr int32_t kUtf8 = 65001;

// Where the name after the first "charset=" (letters in any case) starts; npos without one.
// Every HTML body is searched whole where it declares none: the '=' is found by memchr and the
// word before it folded by hand (a libc case call per byte cost more than the rest of a body's
// writing).
size_t CharsetNameStart(std::string_view text) {
    constexpr std::string_view kWord = "charset";
    for (size_t equals = text.find('=', kWord.size()); equals != std::string_view::npos;
         equals = text.find('=', equals + 1)) {
        const std::string_view word = text.substr(equals - kWord.size(), kWord.size());
        // Each of the word's characters is a lower-case letter: setting the 0x20 bit lowers
        // just the one capital that can match it.
        if (std::equal(word.begin(), word.end(), kWord.begin(),
                       [](char c, char lower) { return char(c | 0x20) == lower; }))
            return equals + 1;
    }
    return std::string_view::npos;
}

}  // namespace

std::span<const CharsetName> KnownCharsetNames() { return kCharsetNames; }

int32_t CMainFrame::CharsetToCodePage(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const CharsetName& known : kCharsetNames) {
        if (lower.find(known.Pattern) != std::string::npos) return known.CodePage;
    }
    return kUtf8;
}

std::optional<int32_t> DeclaredHtmlCodePage(std::span<const uint8_t> html) {
    const std::string_view text(reinterpret_cast<const char*>(html.data()), html.size());
    const size_t start = CharsetNameStart(text);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = text.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(start, end - start);
    while (!name.empty() && std::isspace(uint8_t(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(uint8_t(name.back()))) name.remove_suffix(1);
    if (name.empty()) return std::nullopt;
    const int32_t codePage = CMainFrame::CharsetToCodePage(name);
    return codePage > 0 ? codePage : kUtf8;
}

int32_t HtmlCodePage(std::span<const uint8_t> html) {
    return DeclaredHtmlCodePage(html).value_or(kUtf8);
}

std::optional<std::vector<uint8_t>> EncodeHtml(std::string_view utf8, uint32_t codePage,
                                               CodePageConverter& converter) {
    if (auto whole = converter.FromUtf8(utf8, codePage)) return whole;
    // Character by character: this path serves only HTML that its own code page cannot hold.
    std::vector<uint8_t> out;
    size_t at = 0;
    while (at < utf8.size()) {
        const uint8_t lead = uint8_t(utf8[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character = utf8.substr(at, length);
        at += character.size();
        auto bytes = converter.FromUtf8(character, codePage);
        if (!bytes) {
            const auto units = Utf8ToUtf16Le(character);
            uint32_t scalar = units.size() >= 2 ? uint32_t(units[0] | units[1] << 8) : 0xFFFD;
            if (units.size() >= 4 && scalar >= 0xD800 && scalar < 0xDC00) {
                const uint32_t low = uint32_t(units[2] | units[3] << 8);
                scalar = 0x10000 + ((scalar - 0xD800) << 10) + (low - 0xDC00);
            }
            bytes = converter.FromUtf8("&#" + std::to_string(scalar) + ";", codePage);
            if (!bytes) return std::nullopt;
        }
        out.insert(out.end(), bytes->begin(), bytes->end());
    }
    return out;
}

}  // namespace pelmora
