#pragma once
// The code page an HTML body declares in its "charset=" (CMainFrame::CharsetToCodePage maps
// the name).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pelmora {

class CodePageConverter;

// The code page of the name between "charset=" (letter case ignored) and the next ">"; 65001
// when there is none or the name is not known.
int32_t HtmlCodePage(std::span<const uint8_t> html);
// The same, but nothing when the HTML declares no charset (a name it does not know gives 65001).
std::optional<int32_t> DeclaredHtmlCodePage(std::span<const uint8_t> html);

// HTML text (UTF-8) as bytes in a code page. A character the page has no form for becomes a
// numeric character reference ("&#26085;"), which a reader resolves to the same character
// whichever code page it decodes the bytes with (inside a script or style block it stays as
// written). Nothing when iconv does not know the page or cannot write the reference in it.
std::optional<std::vector<uint8_t>> EncodeHtml(std::string_view utf8, uint32_t codePage,
                                               CodePageConverter& converter);

// The charset names CMainFrame::CharsetToCodePage knows, in the order it tests them.
struct CharsetName {
    std::string_view Pattern;
    int32_t CodePage;
};
std::span<const CharsetName> KnownCharsetNames();

}  // namespace pelmora
