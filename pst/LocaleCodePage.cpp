#include "pst/LocaleCodePage.h"

#include <algorithm>
#include <iterator>

namespace pelmora {
namespace {

struct LanguagePage {
    uint16_t Language;  // the primary language id: the LCID's low 10 bits
    uint16_t Page;
};

// Sorted by language.
constexpr LanguagePage kPages[] = {
    {0x01, 1256},  // Arabic
    {0x02, 1251},  // Bulgarian
    {0x03, 1252},  // Catalan
    {0x04, 936},   // Chinese (the simplified script; the traditional one is told apart below)
    {0x05, 1250},  // Czech
    {0x06, 1252},  // Danish
    {0x07, 1252},  // German
    {0x08, 1253},  // Greek
    {0x09, 1252},  // English
    {0x0A, 1252},  // Spanish
    {0x0B, 1252},  // Finnish
    {0x0C, 1252},  // French
    {0x0D, 1255},  // Hebrew
    {0x0E, 1250},  // Hungarian
    {0x0F, 1252},  // Icelandic
    {0x10, 1252},  // Italian
    {0x11, 932},   // Japanese
    {0x12, 949},   // Korean
    {0x13, 1252},  // Dutch
    {0x14, 1252},  // Norwegian
    {0x15, 1250},  // Polish
    {0x16, 1252},  // Portuguese
    {0x18, 1250},  // Romanian
    {0x19, 1251},  // Russian
    {0x1A, 1250},  // Croatian, and Serbian and Bosnian in the Latin script (see below)
    {0x1B, 1250},  // Slovak
    {0x1C, 1250},  // Albanian
    {0x1D, 1252},  // Swedish
    {0x1E, 874},   // Thai
    {0x1F, 1254},  // Turkish
    {0x21, 1252},  // Indonesian
    {0x22, 1251},  // Ukrainian
    {0x23, 1251},  // Belarusian
    {0x24, 1250},  // Slovenian
    {0x25, 1257},  // Estonian
    {0x26, 1257},  // Latvian
    {0x27, 1257},  // Lithuanian
    {0x2A, 1258},  // Vietnamese
    {0x2D, 1252},  // Basque
    {0x2F, 1251},  // Macedonian
    {0x36, 1252},  // Afrikaans
    {0x38, 1252},  // Faroese
    {0x3E, 1252},  // Malay
    {0x56, 1252},  // Galician
};

}  // namespace

uint16_t AnsiCodePageOfLocale(uint32_t lcid) {
    // Chinese of Taiwan, Hong Kong and Macao is written in the traditional script; Serbian and
    // Bosnian in the Cyrillic one have that script's page.
    switch (lcid & 0xFFFF) {
        case 0x0404:
        case 0x0C04:
        case 0x1404:
            return 950;
        case 0x0C1A:
        case 0x1C1A:
        case 0x201A:
            return 1251;
        default:
            break;
    }
    const uint16_t primary = uint16_t(lcid & 0x3FF);
    const auto at = std::lower_bound(
        std::begin(kPages), std::end(kPages), primary,
        [](const LanguagePage& page, uint16_t wanted) { return page.Language < wanted; });
    return at != std::end(kPages) && at->Language == primary ? at->Page : 0;
}

}  // namespace pelmora
