#pragma once
// The code page an HTML body declares in its "charset=" (CMainFrame::CharsetToCodePage maps
// the name).
#include <cstdint>
#include <span>
#include <string_view>

namespace pelmora {

// The code page of the name between "charset=" (letter case ignored) and the next ">"; 65001
// when there is none or the name is not known.
int32_t HtmlCodePage(std::span<const uint8_t> html);

// The charset names CMainFrame::CharsetToCodePage knows, in the order it tests them.
struct CharsetName {
    std::string_view Pattern;
    int32_t CodePage;
};
std::span<const CharsetName> KnownCharsetNames();

}  // namespace pelmora
