#pragma once
// Steps of the message-like writers (mail, appointment) beside the frame: the sender, the
// message dates and the To text a mail names.
#include <string>
#include <string_view>

#include "pst/PstItem.h"
#include "writers/ItemWriterFrame.h"

namespace pelmora {

// The subject text a writer puts: where the source stores it with the marker of its prefix's
// length (U+0001 and one character, the length plus one) and that length fits the text, the
// text goes with that marker, which the store keeps, so that the normalized subject a reader
// shows stays the source's; otherwise the bare text, whose prefix the store derives.
std::string SubjectAsStored(const ItemSubject& subject);

// The first of the display To, the received-representing name and the received-by address.
const Text& ToTextOf(const PstItemMessage& message);

// The report classes (recall, read and non-delivery reports), letter case ignored.
bool IsReportClass(std::string_view messageClass);
bool IsNonDeliveryReport(std::string_view messageClass);

// A mail's To, Cc and Bcc texts (frame.PutDisplayText); a non-delivery report's To text and
// received-by name are the mailbox it came back to.
void PutMailDisplayTexts(ItemWriterFrame& frame, const PstItemMessage& message,
                         std::string_view messageClass);

// The sender's address type: the first of the representing and the sender type that is
// present and shorter than 200 bytes, when longer than 2 bytes; else "SMTP".
std::string SenderAddressType(const PstItemMessage& message);

// The sender text of a mail: the representing name, followed by "<address>" when the
// representing address (6 bytes or longer) holds "@".
std::string MailSenderText(const PstItemMessage& message);

// The delivery time, or when the item has neither a submit nor a delivery time, the time its
// conversation index was started.
FileTime DeliveryTime(const PstItemMessage& message);

// The sender's puts and the item's dates, in the order clients expect them together: sender
// type and name, submit, delivery, last-modification and creation times, representing type
// and name, and the sender's address where the source has one.
void PutSenderAndDates(ItemWriterFrame& frame, const std::string& senderText,
                       const std::string& addressType);

// The message part's contacts and keywords lists (PutTextList, limits 100 and 20).
void PutContactsAndKeywords(ItemWriterFrame& frame, const PstItemMessage& message);

// The importance the source gives (low, normal or high); nothing when it gives none.
void PutImportance(ItemWriterFrame& frame, const PstItemMessage& message);

// An appointment's recurrence text and its time zone: the description, the old structure and
// the three definitions, where the source has them.
void PutTimeZone(ItemWriterFrame& frame, const PstItemAppointment& appointment);

}  // namespace pelmora
