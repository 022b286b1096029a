#pragma once
// The ANSI code page of a locale (an LCID): what a store writes a message's RTF body in, as its
// \ansicpg, where the message's locale is that LCID.
// MS-LCID (the language ids); MS-OXRTFCP 2.1.3.1.2 (\ansicpg).
#include <cstdint>

namespace pelmora {

// The ANSI code page of lcid's language; 0 for a language not known here.
uint16_t AnsiCodePageOfLocale(uint32_t lcid);

}  // namespace pelmora
