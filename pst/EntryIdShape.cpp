#include "pst/EntryIdShape.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "format/LittleEndian.h"
#include "format/OneOffEntryId.h"

namespace pelmora {
namespace {

// The properties that hold a person's entry id: the item's, the sender's, the represented
// sender's, the receivers', a read receipt's, the creator's, the last modifier's and a
// recipient row's own.
constexpr uint16_t kPersonEntryIds[] = {0x0FFF, 0x0C19, 0x0041, 0x003F, 0x0043,
                                        0x0046, 0x3FF9, 0x3FFB, 0x5FF7};

// The directory provider {C840A7DC-42C0-1A10-B4B9-08002B2FE182} as stored.
constexpr std::array<uint8_t, 16> kDirectoryProvider = {
    0xDC, 0xA7, 0x40, 0xC8, 0xC0, 0x42, 0x10, 0x1A, 0xB4, 0xB9, 0x08, 0x00, 0x2B, 0x2F, 0xE1, 0x82};

// The flags and the provider that open every entry id.
constexpr std::size_t kProviderEnd = 20;
// A one-off entry id's version and format word after them; its texts are UTF-16 where the
// word's top bit is set.
constexpr std::size_t kOneOffTexts = kProviderEnd + 4;
constexpr uint16_t kOneOffUnicode = 0x8000;
// A directory entry id's version and type after them, then its distinguished name.
constexpr std::size_t kDirectoryName = kProviderEnd + 8;

// The properties that hold a folder's entry id: the folder sent mail is moved to, the store's
// special folders (its top of the personal folders, search root, views and the rest) and the
// root's calendar, contacts, journal, notes, tasks, reminders and drafts folders.
bool IsFolderEntryId(uint16_t id) {
    return id == 0x0E0A || (id >= 0x35E0 && id <= 0x35E7) || (id >= 0x36D0 && id <= 0x36D7);
}
// An entry id of a store's folder or message. A personal store's: zero flags, the store's record
// key and the object's node id, of one of two node types. A server store's: zero flags, its
// provider, the object's type, then the database id and counter of each id it holds (a folder's
// one, a message's its folder's and its own), each followed by two zero bytes.
// The samples' 536 folder entry ids (467 and 69) and their splits' 683 (593 and 90), at every
// depth, are all of one or the other shape; so are the 6 target entry ids (0x3010: the message a
// submitted message was saved as) of the samples and their outputs, all a server's.
constexpr std::size_t kStoreObjectSize = kOneOffTexts;  // flags, record key, node id
constexpr std::size_t kServerFolderSize = 46, kServerIdSize = 24;
constexpr uint16_t kTargetEntryId = 0x3010;

struct StoreObject {
    uint32_t NodeType, OtherNodeType;
    std::size_t ServerIds;
};
constexpr StoreObject kFolderObject = {0x02, 0x03, 1};   // a folder or a search folder
constexpr StoreObject kMessageObject = {0x04, 0x08, 2};  // a message, normal or associated

bool StoreEntryIdWhole(std::span<const uint8_t> bytes, const StoreObject& object) {
    constexpr uint32_t kNodeTypeMask = 0x1F;
    if (bytes.size() < kProviderEnd || Get32(bytes.data()) != 0) return false;
    if (bytes.size() == kStoreObjectSize) {
        const uint32_t type = Get32(&bytes[kProviderEnd]) & kNodeTypeMask;
        return type == object.NodeType || type == object.OtherNodeType;
    }
    if (bytes.size() != kServerFolderSize + (object.ServerIds - 1) * kServerIdSize) return false;
    for (std::size_t id = 1; id <= object.ServerIds; ++id)
        if (Get16(&bytes[kServerFolderSize + (id - 1) * kServerIdSize - 2]) != 0) return false;
    return true;
}

bool Opens(std::span<const uint8_t> bytes, const std::array<uint8_t, 16>& provider) {
    return std::equal(provider.begin(), provider.end(), bytes.begin() + 4);
}

// The end of the text of unit bytes that opens bytes (where its NUL stands); nothing when no
// NUL ends it.
std::optional<std::size_t> TextEnd(std::span<const uint8_t> bytes, std::size_t unit) {
    for (std::size_t at = 0; at + unit <= bytes.size(); at += unit)
        if (std::all_of(bytes.begin() + at, bytes.begin() + at + unit,
                        [](uint8_t byte) { return byte == 0; }))
            return at;
    return std::nullopt;
}

// The three texts of a one-off entry id (display name, address type, address); nothing when
// bytes are not texts of unit bytes each ending in NUL, three of them, and nothing after.
std::optional<std::array<std::span<const uint8_t>, 3>> OneOffTexts(std::span<const uint8_t> bytes,
                                                                   std::size_t unit) {
    std::array<std::span<const uint8_t>, 3> texts;
    for (auto& text : texts) {
        const auto end = TextEnd(bytes, unit);
        if (!end) return std::nullopt;
        text = bytes.first(*end);
        bytes = bytes.subspan(*end + unit);
    }
    if (!bytes.empty()) return std::nullopt;
    return texts;
}

bool IsWideOneOff(std::span<const uint8_t> bytes) {
    return (Get16(&bytes[kProviderEnd + 2]) & kOneOffUnicode) != 0;
}

}  // namespace

bool EntryIdWhole(uint16_t id, std::span<const uint8_t> bytes) {
    // Sound files keep an entry id they have none of as an empty value.
    if (bytes.empty()) return true;
    if (IsFolderEntryId(id)) return StoreEntryIdWhole(bytes, kFolderObject);
    if (id == kTargetEntryId) return StoreEntryIdWhole(bytes, kMessageObject);
    // Any other binary is held to an entry id's shape only where it opens as one of the two
    // providers that end in texts, as a contact's e-mail entry ids (named values) do: the 14
    // such named values of the samples and their outputs are all whole, as are the 25 in lists.
    if (std::ranges::find(kPersonEntryIds, id) == std::end(kPersonEntryIds) &&
        (bytes.size() < kProviderEnd || Get32(bytes.data()) != 0 ||
         !(Opens(bytes, kOneOffProvider) || Opens(bytes, kDirectoryProvider))))
        return true;
    if (bytes.size() < kProviderEnd) return false;
    // A person's entry id is a lasting one: its flags are zero (all 5,993 of the samples' and
    // their outputs' are). A value that lost its first byte starts with its provider's.
    if (Get32(bytes.data()) != 0) return false;
    if (Opens(bytes, kOneOffProvider)) {
        if (bytes.size() < kOneOffTexts) return false;
        return OneOffTexts(bytes.subspan(kOneOffTexts), IsWideOneOff(bytes) ? 2 : 1).has_value();
    }
    // A directory entry id ends with its distinguished name's NUL: the samples' and their
    // outputs' 390 in values and table cells all do, so a byte after it is a value run long.
    if (Opens(bytes, kDirectoryProvider))
        return bytes.size() > kDirectoryName &&
               std::find(bytes.begin() + kDirectoryName, bytes.end(), 0) == bytes.end() - 1;
    return true;
}

std::optional<EntryIdAddress> AddressOfEntryId(std::span<const uint8_t> bytes) {
    if (bytes.size() < kOneOffTexts) return std::nullopt;
    if (Opens(bytes, kOneOffProvider)) {
        const bool wide = IsWideOneOff(bytes);
        const auto texts = OneOffTexts(bytes.subspan(kOneOffTexts), wide ? 2 : 1);
        if (!texts) return std::nullopt;
        return EntryIdAddress{(*texts)[1], (*texts)[2], wide, (*texts)[0]};
    }
    if (Opens(bytes, kDirectoryProvider) && bytes.size() > kDirectoryName && bytes.back() == 0) {
        static constexpr uint8_t kExchange[] = {'E', 'X'};
        const auto name = bytes.subspan(kDirectoryName);
        return EntryIdAddress{
            kExchange, name.first(std::ranges::find(name, 0) - name.begin()), false, {}};
    }
    return std::nullopt;
}

std::optional<uint32_t> DisplayTypeOfEntryId(std::span<const uint8_t> bytes) {
    constexpr uint32_t kMailUser = 0;
    if (bytes.size() < kDirectoryName) return std::nullopt;
    if (Opens(bytes, kOneOffProvider)) return kMailUser;
    if (Opens(bytes, kDirectoryProvider)) return Get32(&bytes[kDirectoryName - 4]);
    return std::nullopt;
}

}  // namespace pelmora
