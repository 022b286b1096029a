#pragma once
// The code page a message's internet code page (0x3FDE) gives, held against the code pages that
// exist and against the character set its HTML body names: a store writes both from the one
// character set the message was sent in.
#include <cstdint>
#include <span>

namespace pelmora {

// Whether number is a code page identifier Windows defines (0, the system's own, included).
bool CodePageExists(uint32_t number);

// Whether an HTML body names a character set, in a meta tag of its first bytes, that a store
// never gives the internet code page number beside it; false where the body names none, or one
// not known here.
bool HtmlCharsetRefutes(std::span<const uint8_t> html, uint32_t number);

}  // namespace pelmora
