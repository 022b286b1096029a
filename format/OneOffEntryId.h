#pragma once
// The one-off entry id: a recipient's name, address type and address kept in the entry id
// itself. The reader takes them apart and the store library writes them.
// MS-OXCDATA 2.2.5.1 One-Off EntryID.
#include <array>
#include <cstdint>

namespace pelmora {

// The one-off provider UID {A41F2B81-A3BE-1910-9D6E-00DD010F5402} as stored, after the four
// flag bytes that open the entry id.
inline constexpr std::array<uint8_t, 16> kOneOffProvider = {
    0x81, 0x2B, 0x1F, 0xA4, 0xBE, 0xA3, 0x10, 0x19, 0x9D, 0x6E, 0x00, 0xDD, 0x01, 0x0F, 0x54, 0x02};

}  // namespace pelmora
