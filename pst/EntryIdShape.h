#pragma once
// The shape of an entry id kept as a value: a cut or padded entry id is no entry id, though
// any binary is a value of its type. Entry ids of the one-off and the directory providers
// end where their last text ends; those of other providers are not looked into.
// MS-OXCDATA 2.2.4 EntryID; 2.2.5.1 One-Off EntryID; 2.2.5.2 Address Book EntryID.
#include <cstdint>
#include <optional>
#include <span>

namespace pelmora {

// Whether the value of property id is whole where id is one that holds an entry id of a
// person (a sender, a recipient, a creator): its flags zero and, for the one-off and directory
// providers, its texts ending where it ends. A value of any other property (a named one too)
// is held to the same texts where it opens with zero flags and one of those two providers. A
// folder's entry id has zero flags and the size and ending of a personal or a server store's,
// and a submitted message's target entry id a message's.
// True for anything else, and for an empty value.
bool EntryIdWhole(uint16_t id, std::span<const uint8_t> bytes);

// The address type and the address a whole entry id of a person gives, as stored: 8-bit or
// UTF-16 (Wide) bytes without their NULs. A one-off entry id holds both, and the person's
// display name; a directory entry id names its entry by the distinguished name that is its
// address of type "EX", and gives no name. Nothing for an entry id of another provider.
struct EntryIdAddress {
    std::span<const uint8_t> AddressType;
    std::span<const uint8_t> Address;
    bool Wide = false;
    std::span<const uint8_t> DisplayName;
};
std::optional<EntryIdAddress> AddressOfEntryId(std::span<const uint8_t> bytes);

// The display type (0x3900) an entry id of a person gives: a mail user's for a one-off entry id,
// which names no directory entry; the type a directory entry id keeps after its version.
// Nothing for an entry id of another provider or one too short to say.
std::optional<uint32_t> DisplayTypeOfEntryId(std::span<const uint8_t> bytes);

}  // namespace pelmora
