#pragma once
// The shape of an entry id kept as a value: a cut or padded entry id is no entry id, though
// any binary is a value of its type. Entry ids of the one-off and the directory providers
// end where their last text ends; those of other providers are not looked into.
// MS-OXCDATA 2.2.4 EntryID; 2.2.5.1 One-Off EntryID; 2.2.5.2 Address Book EntryID.
#include <cstdint>
#include <optional>
#include <span>

namespace pelmora {

// Whether the value of property id (an unnamed property) is whole where id is one that holds
// an entry id of a person (a sender, a recipient, a creator): its flags zero and, for the
// one-off and directory providers, its texts ending where it ends; true for any other
// property, and for an empty value.
bool EntryIdWhole(uint16_t id, std::span<const uint8_t> bytes);

// The address type and the address a whole entry id of a person gives, as stored: 8-bit or
// UTF-16 (Wide) bytes without their NULs. A one-off entry id holds both; a directory entry id
// names its entry by the distinguished name that is its address of type "EX". Nothing for an
// entry id of another provider.
struct EntryIdAddress {
    std::span<const uint8_t> AddressType;
    std::span<const uint8_t> Address;
    bool Wide = false;
};
std::optional<EntryIdAddress> AddressOfEntryId(std::span<const uint8_t> bytes);

}  // namespace pelmora
