/*
 * Support code for the late-bound object model. It picks an item's family from its message class
 * and answers the base interface queries. It hands out the session's store only while the object's
 * generation is current. It also converts entry ids to and from hexadecimal text.
 */
#include "pststore/DispatchModel.h"

#include <cctype>

namespace pelmora::pststore {

bool IsItemFamily(Family family) {
    // Relies on the item families being declared in one run from MailItem to DistListItem; the
    // pseudo family Item sits just before that run and so is not an item family.
    return family >= Family::MailItem && family <= Family::DistListItem;
}

Family ItemFamilyForClass(std::string_view messageClass) {
    // Case-insensitive match that counts only at a whole dot-separated part: "IPM.Contact" and
    // "ipm.contact.Custom" match "IPM.Contact", but "IPM.ContactX" does not.
    const auto is = [&](std::string_view prefix) {
        if (messageClass.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(uint8_t(messageClass[i])) != std::tolower(uint8_t(prefix[i])))
                return false;
        }
        return messageClass.size() == prefix.size() || messageClass[prefix.size()] == '.';
    };
    // The changed occurrence of a recurring appointment is an appointment of its own.
    if (is("IPM.Appointment") || is("IPM.Schedule.Meeting") ||
        is("IPM.OLE.CLASS.{00061055-0000-0000-C000-000000000046}"))
        return Family::AppointmentItem;
    if (is("IPM.Contact")) return Family::ContactItem;
    if (is("IPM.DistList")) return Family::DistListItem;
    if (is("IPM.Task") || is("IPM.TaskRequest")) return Family::TaskItem;
    if (is("IPM.StickyNote")) return Family::NoteItem;
    if (is("IPM.Activity")) return Family::JournalItem;
    // A class matched by none of the tests above is treated as mail.
    return Family::MailItem;
}

ModelObject::ModelObject(Family family, std::shared_ptr<SessionState> session)
    : family_(family), session_(std::move(session)), generation_(session_->Generation) {}

bool ModelObject::SupportsInterface(const DispatchGuid& interfaceId) const noexcept {
    if (interfaceId == kUnknownInterfaceId) return true;
    // Every object answers the base interface; only the session also answers the session
    // interface.
    return family_ == Family::Session && interfaceId == kSessionInterfaceId;
}

PstFile* ModelObject::File() const {
    if (session_->Generation != generation_ || session_->File == nullptr) return nullptr;
    return session_->File.get();
}

SessionObject::SessionObject() : ModelObject(Family::Session, std::make_shared<SessionState>()) {}

std::string HexText(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        // High nibble first, in upper case: the byte 0x3A becomes "3A".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

std::optional<Bytes> BytesFromHex(std::string_view text) {
    // Odd length, or any character outside 0-9, a-f and A-F, rejects the whole text; either case
    // is accepted, so "3a" and "3A" both give 0x3A.
    if (text.size() % 2 != 0) return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(uint8_t(high << 4 | low));
    }
    return bytes;
}

}  // namespace pelmora::pststore
