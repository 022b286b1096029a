#pragma once
// One-off entry ids: an address that no address book holds (display name, address type,
// address), as recipients and distribution-list members carry them.
#include <string>

#include "pststore/PropertyValue.h"

namespace pelmora::pststore {

// The Unicode form: flags 0, the one-off provider UID, version 0, flags 0x9001, then the three
// texts in UTF-16LE, each ending in a zero unit.
Bytes MakeOneOffEntryId(const std::string& displayName, const std::string& addressType,
                        const std::string& address);

}  // namespace pelmora::pststore
