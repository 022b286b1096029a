/*
 * Holds the steps shared by the message-like writers, each reading parts of the frame's item and
 * putting values through the frame. They choose the subject with its stored prefix marker,
 * classify report classes ignoring case, and pick the To, sender and delivery-time values by
 * fallback. PutSenderAndDates puts the sender and date values in one fixed sequence.
 * PutContactsAndKeywords, PutImportance and PutTimeZone put a value only when the source has it.
 */
#include "writers/MessageSteps.h"

#include <algorithm>
#include <cctype>

#include "platform/CodePage.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

constexpr uint32_t PR_SENDER_ADDRTYPE = 0x0C1E001F;
constexpr uint32_t PR_SENDER_NAME = 0x0C1A001F;
constexpr uint32_t PR_SENDER_EMAIL_ADDRESS = 0x0C1F001F;
constexpr uint32_t PR_CLIENT_SUBMIT_TIME = 0x00390040;
constexpr uint32_t PR_MESSAGE_DELIVERY_TIME = 0x0E060040;
constexpr uint32_t PR_LAST_MODIFICATION_TIME = 0x30080040;
constexpr uint32_t PR_CREATION_TIME = 0x30070040;
constexpr uint32_t PR_SENT_REPRESENTING_ADDRTYPE = 0x0064001F;
constexpr uint32_t PR_SENT_REPRESENTING_NAME = 0x0042001F;
constexpr uint32_t PR_SENT_REPRESENTING_EMAIL_ADDRESS = 0x0065001F;

// Checks the lengths first, then compares bytes through tolower. Each char goes through uint8_t so
// bytes above 0x7F never reach tolower as negative values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
           });
}

// If StoredTime yields no value, the tag is not put at all.
void PutDate(ItemWriterFrame& frame, uint32_t tag, const FileTime& time) {
    if (auto date = StoredTime(time)) frame.PutTag(tag, *date);
}

}  // namespace

std::string SubjectAsStored(const ItemSubject& subject) {
    // The store keeps a length of up to 0x7E, in one character below 0x80.
    constexpr int32_t kMostStoredLength = 0x7F;
    const std::string text = subject.Text.value_or(std::string());
    // Example: with marker 1, prefix length 5 and text "RE: Hello", the text has 9 units and 5 - 1
    // = 4 ≤ 9, so the result is "\x01\x05RE: Hello". With prefix length 12 and text "Hi", 11 > 2,
    // so the result is just "Hi".
    if (subject.Marker != 1 || subject.PrefixLength < 1 || subject.PrefixLength > kMostStoredLength)
        return text;
    // The length counts the stored characters, UTF-16 units in a Unicode file.
    const size_t units = Utf8ToUtf16Le(text).size() / 2;
    if (size_t(subject.PrefixLength - 1) > units) return text;
    return std::string{'\x01', char(subject.PrefixLength)} + text;
}

bool IsReportClass(std::string_view messageClass) {
    for (std::string_view report : {"IPM.Recall.Report.Failure", "IPM.Recall.Report.Success",
                                    "REPORT.IPM.Note.IPNRN", "REPORT.IPM.Note.NDR"}) {
        // Matches ignoring case; the class must equal one of the four names in full.
        if (EqualsNoCase(messageClass, report)) return true;
    }
    return false;
}

bool IsNonDeliveryReport(std::string_view messageClass) {
    return EqualsNoCase(messageClass, "REPORT.IPM.Note.NDR");
}

void PutMailDisplayTexts(ItemWriterFrame& frame, const PstItemMessage& message,
                         std::string_view messageClass) {
    // Only when both the received-representing name and the received-by address are missing is
    // neither To nor received-by put; Cc and Bcc are put in every case.
    if (IsNonDeliveryReport(messageClass)) {
        // A non-delivery report names the mailbox it came back to.
        const Text& receivedBy = message.ReceivedRepresentingName ? message.ReceivedRepresentingName
                                                                  : message.ReceivedByEmailAddress;
        if (receivedBy) {
            frame.Put(calls::ItemToText, *receivedBy);
            frame.Put(calls::ItemReceivedByName, *receivedBy);
        }
    } else {
        frame.PutDisplayText(calls::ItemToText, ToTextOf(message), RecipientKind::To);
    }
    frame.PutDisplayText(calls::ItemCcText, message.DisplayCc, RecipientKind::Cc);
    frame.PutDisplayText(calls::ItemBccText, message.DisplayBcc, RecipientKind::Bcc);
}

// Returns a reference into the message itself, so the message must outlive any use of the result.
const Text& ToTextOf(const PstItemMessage& message) {
    return message.DisplayTo                  ? message.DisplayTo
           : message.ReceivedRepresentingName ? message.ReceivedRepresentingName
                                              : message.ReceivedByEmailAddress;
}

std::string SenderAddressType(const PstItemMessage& message) {
    for (const Text* type : {&message.SentRepresentingAddressType, &message.SenderAddressType}) {
        // The first type that is present and shorter than 200 bytes decides, even if it is short.
        // Example: a representing type "EX" (2 bytes) gives "SMTP" without checking the sender
        // type, while a 250-byte representing type is skipped.
        if (*type && (*type)->size() < 200) return (*type)->size() > 2 ? **type : "SMTP";
    }
    return "SMTP";
}

std::string MailSenderText(const PstItemMessage& message) {
    const std::string name = message.SentRepresentingName.value_or("");
    std::string address = message.SentRepresentingEmailAddress.value_or("");
    if (address.size() < 6) address.clear();
    // The combined-length test runs before the "@" test, so a short name with a long address that
    // lacks "@" still returns the bare name.
    if (name.size() + address.size() <= 2) return {};
    if (address.find('@') == std::string::npos) address.clear();
    if (address.empty()) return name;
    // A name this program wrote already ends with the address: a split of an earlier split's
    // output must not add it again on each pass.
    const std::string bracketed = "<" + address + ">";
    // If the name already ends with "<address>" it is returned unchanged, so repeated passes give
    // the same text.
    return name.ends_with(bracketed) ? name : name + bracketed;
}

FileTime DeliveryTime(const PstItemMessage& message) {
    // If either time is set, the delivery time is returned even when only the submit time exists.
    // The conversation-index time is used only when both are unset.
    if (message.MessageDeliveryTime || message.ClientSubmitTime) return message.MessageDeliveryTime;
    return ConversationIndexTime(message.ConversationIndex);
}

void PutSenderAndDates(ItemWriterFrame& frame, const std::string& senderText,
                       const std::string& addressType) {
    const PstItem& item = frame.Item;
    const PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    // The same type and sender text go out twice, once as the sender and once as
    // sent-representing, around the dates.
    frame.PutTag(PR_SENDER_ADDRTYPE, addressType);
    frame.PutTag(PR_SENDER_NAME, senderText);
    if (message) {
        PutDate(frame, PR_CLIENT_SUBMIT_TIME, message->ClientSubmitTime);
        PutDate(frame, PR_MESSAGE_DELIVERY_TIME, DeliveryTime(*message));
    }
    PutDate(frame, PR_LAST_MODIFICATION_TIME, item.LastModificationTime);
    PutDate(frame, PR_CREATION_TIME, item.CreationTime);
    frame.PutTag(PR_SENT_REPRESENTING_ADDRTYPE, addressType);
    frame.PutTag(PR_SENT_REPRESENTING_NAME, senderText);
    // The addresses themselves, which the sender text holds only in part.
    if (message && message->SenderEmailAddress && !message->SenderEmailAddress->empty()) {
        frame.PutTag(PR_SENDER_EMAIL_ADDRESS, *message->SenderEmailAddress);
    }
    if (message && message->SentRepresentingEmailAddress &&
        !message->SentRepresentingEmailAddress->empty()) {
        frame.PutTag(PR_SENT_REPRESENTING_EMAIL_ADDRESS, *message->SentRepresentingEmailAddress);
    }
}

void PutContactsAndKeywords(ItemWriterFrame& frame, const PstItemMessage& message) {
    // Contacts are capped at 100 entries and keywords at 20; both limits are passed to
    // PutTextList.
    frame.PutTextList(ByLid(psets::Common, 0x853A, ptypes::MultiString8), message.Contacts,
                      message.ContactsSize, 100);
    frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8),
                      message.Keywords, message.KeywordsSize, 20);
}

void PutImportance(ItemWriterFrame& frame, const PstItemMessage& message) {
    // Importance is clamped to 2. For example, 3 gives 2, and 0 or below puts nothing.
    if (message.Importance > 0)
        frame.Put(calls::ItemImportance, std::min<int32_t>(int32_t(message.Importance), 2));
}

void PutTimeZone(ItemWriterFrame& frame, const PstItemAppointment& appointment) {
    // Text values are put as Unicode and binary ones as Binary, each only when the appointment has
    // it.
    for (auto [lid, text] : {std::pair{0x8232, &appointment.RecurrencePattern},
                             {0x8234, &appointment.TimeZoneDescription}}) {
        if (*text) frame.Put(ByLid(psets::Appointment, lid, ptypes::Unicode), **text);
    }
    for (auto [lid, bytes] : {std::pair{0x8233, &appointment.TimeZoneStruct},
                              {0x825E, &appointment.TimeZoneDefinitionStart},
                              {0x825F, &appointment.TimeZoneDefinitionEnd},
                              {0x8260, &appointment.TimeZoneDefinitionRecur}}) {
        if (*bytes) frame.Put(ByLid(psets::Appointment, lid, ptypes::Binary), **bytes);
    }
}

}  // namespace pelmora
