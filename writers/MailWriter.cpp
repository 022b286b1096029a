// Mails, and what is classed with them: reports, recall reports, signed and encrypted mails.
#include "state/MainFrame.h"
#include "state/NamedStrings.h"
#include "writers/AnsiSteps.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/PropertyRows.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

// The ANSI tables below use these same tag values written out as numbers.
constexpr uint32_t PR_ICON_INDEX = 0x10800003;
constexpr uint32_t PR_REPORT_TIME = 0x00320040;
constexpr uint32_t PR_ORIGINAL_SUBMIT_TIME = 0x004E0040;
constexpr uint32_t PR_ORIGINAL_SUBJECT = 0x0049001E;
constexpr uint32_t PR_TRANSPORT_MESSAGE_HEADERS = 0x007D001E;

// The mail-ID filter: any address text of the item matches a selected mail ID.
bool MatchesMailIds(const ItemWriterFrame& frame) {
    // Tests each address text of the item for the covered types and stops at the first one the
    // main frame accepts.
    for (std::string_view text : MailIdTexts(frame.Item, frame.CoveredTypes()))
        if (frame.Engine.MainFrame->MatchesSelectedMailIds(text)) return true;
    return false;
}

// Puts the message values in this fixed order: display texts, recipient records, then subject,
// importance, flag, icon, keywords and bodies, then report values.
void PutMessageValues(ItemWriterFrame& frame, PstItemMessage& message,
                      const std::string& messageClass) {
    PutMailDisplayTexts(frame, message, messageClass);
    frame.AddRecipientRecords();

    // A stored subject wins; the conversation topic is used only when there is no subject text.
    if (message.Subject && message.Subject->Text)
        frame.Put(calls::ItemSubjectPut, SubjectAsStored(*message.Subject));
    else if (message.ConversationTopic)
        frame.Put(calls::ItemSubjectPut, *message.ConversationTopic);
    // An item without one stays without one: writing 0 would mark it Low.
    if (message.HasImportance) frame.Put(calls::ItemImportance, int32_t(message.Importance));
    if (message.FlagStatus > 0) {
        // A status above 2 is written back into the message as 0 and put as 0. For example, 5
        // becomes 0, while 1 and 2 go unchanged.
        if (message.FlagStatus > 2) message.FlagStatus = 0;
        frame.Put(calls::ItemFlagStatus, int32_t(message.FlagStatus));
    }
    // The icon index is put only when it is above 0.
    if (message.IconIndex > 0) frame.PutTag(PR_ICON_INDEX, int32_t(message.IconIndex));
    frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8),
                      message.Keywords, message.KeywordsSize, 20);
    frame.WriteBodies({.Html = true});
    // Only the four report classes, compared ignoring case, get the report time, the original
    // submit time and the original subject.
    if (IsReportClass(messageClass)) {
        if (auto date = StoredTime(message.ReportTime)) frame.PutTag(PR_REPORT_TIME, *date);
        if (auto date = StoredTime(message.OriginalSubmitTime))
            frame.PutTag(PR_ORIGINAL_SUBMIT_TIME, *date);
        if (message.OriginalSubject) frame.PutTag(PR_ORIGINAL_SUBJECT, *message.OriginalSubject);
    }
}

}  // namespace

namespace ansi {
namespace {

using M = PstItemMessage;

// Same choice as the Unicode path: the stored subject text first, else the conversation topic if
// present.
std::optional<DispatchValue> SubjectOrTopic(M& m) {
    if (m.Subject && m.Subject->Text) return DispatchValue(SubjectAsStored(*m.Subject));
    return TextOf<&M::ConversationTopic>(m);
}

// The three states a flag has; anything else is none.
std::optional<DispatchValue> FlagStatus(M& m) {
    // The status is compared as a signed 32-bit value. For example, 2 gives 2, 3 gives 0, and 0 or
    // a negative value gives nothing.
    if (static_cast<int32_t>(m.FlagStatus) <= 0) return std::nullopt;
    return DispatchValue(m.FlagStatus > 2 ? int32_t{0} : static_cast<int32_t>(m.FlagStatus));
}

// Subject (else the conversation topic), importance, flag status, icon index.
const PropertyRow<M> kMailRows[] = {
    {SubjectOrTopic, ByCall(calls::ItemSubjectPut)},
    {PositiveOf<&M::Importance>, ByCall(calls::ItemImportance)},
    {FlagStatus, ByCall(calls::ItemFlagStatus)},
    {PositiveOf<&M::IconIndex>, ByTag(0x10800003)},
};

// Report classes only: the report and original submit times and the original texts.
const PropertyRow<M> kReportRows[] = {
    {TimeOf<&M::ReportTime>, ByTag(0x00320040)},
    {TimeOf<&M::OriginalSubmitTime>, ByTag(0x004E0040)},
    {TextOf<&M::OriginalSubject>, ByTag(0x0049001E)},
    {TextOf<&M::OriginalDisplayBcc>, ByTag(0x0072001E)},
    {TextOf<&M::OriginalDisplayCc>, ByTag(0x0073001E)},
    {TextOf<&M::OriginalDisplayTo>, ByTag(0x0074001E)},
};

// Transport headers are put for every class, not just reports.
const PropertyRow<M> kTransportHeaderRows[] = {
    {TextOf<&M::TransportMessageHeaders>, ByTag(0x007D001E)},
};

}  // namespace
}  // namespace ansi

namespace {

// The mail-ID filter goes into the gate as an extra test, along with the submit and delivery
// times.
void WriteUnicodeMail(ItemWriterFrame& frame) {
    PstItem& item = frame.Item;
    PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    if (!frame.PassesGate(message != nullptr,
                          {message ? message->ClientSubmitTime : FileTime(),
                           message ? message->MessageDeliveryTime : FileTime()},
                          [&frame] { return MatchesMailIds(frame); })) {
        return;
    }
    const std::string messageClass = frame.MessageClassOr();
    if (!frame.Create(messageClass, message ? message->MessageFlags : 1)) return;

    if (message) {
        PutMessageValues(frame, *message, messageClass);
    } else {
        // A mail with no message part still gets the subject "Unknown", so the item is never left
        // without one.
        frame.Put(calls::ItemSubjectPut, std::string("Unknown"));
    }
    if (message && message->TransportMessageHeaders) {
        frame.PutTag(PR_TRANSPORT_MESSAGE_HEADERS, *message->TransportMessageHeaders);
    }
    // A signed mail's parts must stay as they were signed.
    frame.WriteAttachments({.MimeTags = messageClass != "IPM.Note.SMIME.MultipartSigned"});
    frame.AttachHeldCopies();
    // Without a message part, the sender text is empty and the address type falls back to "SMTP".
    PutSenderAndDates(frame, message ? MailSenderText(*message) : std::string(),
                      message ? SenderAddressType(*message) : std::string("SMTP"));
    // A non-delivery report names the undelivered recipients in its rows: they are not its own.
    if (message && !IsNonDeliveryReport(messageClass)) frame.AddRecipientRows();
    frame.SaveAndRecord(true);
}

// Follows the Unicode path step for step, but through tables. Its report rows also carry the
// original To, Cc and Bcc texts, and it puts contacts as well as keywords.
void WriteAnsiMail(ItemWriterFrame& frame) {
    using namespace ansi;
    PstItem& item = frame.Item;
    const PstItemMessage* m = MessageOf(item);
    if (!frame.PassesGate(m != nullptr, {SubmitTime(item), DeliveryTimeOf(item)},
                          [&frame] { return MatchesMailIds(frame); }))
        return;
    const std::string messageClass = frame.MessageClassOr();
    if (!frame.Create(messageClass, MessageFlags(item))) return;
    if (m) {
        PutMailDisplayTexts(frame, *m, messageClass);
        // The rows need a non-const part, so the table runs on item.Message itself rather than the
        // const pointer m.
        PutRows(frame, item.Message.value(), ansi::kMailRows);
        PutContactsAndKeywords(frame, *m);
        frame.WriteBodies({.Html = true});
        if (IsReportClass(messageClass)) PutRows(frame, item.Message.value(), ansi::kReportRows);
        PutRows(frame, item.Message.value(), ansi::kTransportHeaderRows);
    } else {
        frame.Put(calls::ItemSubjectPut, std::string("Unknown"));
    }
    // Attachments and held copies are written even when there is no message part.
    frame.WriteAttachments(kAttachmentRules);
    frame.AttachHeldCopies();
    PutSenderAndDates(frame, m ? MailSenderText(*m) : std::string(),
                      m ? SenderAddressType(*m) : std::string("SMTP"));
    // A non-delivery report names the undelivered recipients in its rows: they are not its own.
    if (m && !IsNonDeliveryReport(messageClass)) frame.AddRecipientRows();
    frame.SaveAndRecord(true);
}

}  // namespace

const WriterKind kMailWriter{.Kind = ItemKind::Mail,
                             .DefaultClass = "IPM.Note",
                             .ItemCode = AttachedItemCode::Mail,
                             .Slot = MailSlot,
                             .NameId = sid::ItemKindMail,
                             .WriteAnsi = WriteAnsiMail,
                             .WriteUnicode = WriteUnicodeMail};

}  // namespace pelmora
