#pragma once
// What the writers of ANSI-layout sources rely on about texts, in one place.
//
// The reader decodes every 8-bit text of an ANSI source with the item's code page (else the
// code-page setting, Windows-1252 by default) and hands it over as UTF-8; multi-valued 8-bit
// lists come in the form of their Unicode twins; HTML bytes and compressed RTF come as stored.
// So the writers convert no text: they hand UTF-8 to the store, which keeps every text as
// Unicode whatever type its tag names (never squeezed back to 8 bits), and they count every
// length limit in characters of the UTF-8 text, not in bytes.
#include <cstddef>
#include <string_view>

namespace pelmora {

// Characters (code points) of a UTF-8 text; continuation bytes do not count.
inline size_t CharacterCount(std::string_view utf8) {
    size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace pelmora
