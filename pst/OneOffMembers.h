#pragma once
// The one-off members of a distribution list: the entries of its multi-valued binary
// property that are one-off entry ids (display name, address type and e-mail address).
#include <cstdint>
#include <span>

#include "platform/CodePage.h"
#include "pst/PstItem.h"

namespace pelmora {

// Appends the one-off members stored in value to list, in the value's order. Entries that
// are not one-off entry ids are passed over. 8-bit entries are read in codePage.
void ParseOneOffMembers(std::span<const uint8_t> value, OneOffMemberList& list,
                        CodePageConverter& converter, uint32_t codePage);

}  // namespace pelmora
