// Mails, and what is classed with them: reports, recall reports, signed and encrypted mails.
#include "app/state/MainFrame.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/UnicodeWriters.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

constexpr uint32_t PR_ICON_INDEX = 0x10800003;
constexpr uint32_t PR_REPORT_TIME = 0x00320040;
constexpr uint32_t PR_ORIGINAL_SUBMIT_TIME = 0x004E0040;
constexpr uint32_t PR_ORIGINAL_SUBJECT = 0x0049001E;
constexpr uint32_t PR_TRANSPORT_MESSAGE_HEADERS = 0x007D001E;

void PutMessageValues(ItemWriterFrame& frame, PstItemMessage& message,
                      const std::string& messageClass) {
    PutMailDisplayTexts(frame, message, messageClass);
    frame.AddRecipientRecords();

    const Text& subject = message.Subject && message.Subject->Text ? message.Subject->Text
                                                                   : message.ConversationTopic;
    if (subject) frame.Put(calls::ItemSubjectPut, *subject);
    // An item without one stays without one: writing 0 would mark it Low.
    if (message.HasImportance) frame.Put(calls::ItemImportance, int32_t(message.Importance));
    if (message.FlagStatus > 0) {
        if (message.FlagStatus > 2) message.FlagStatus = 0;
        frame.Put(calls::ItemFlagStatus, int32_t(message.FlagStatus));
    }
    if (message.IconIndex > 0) frame.PutTag(PR_ICON_INDEX, int32_t(message.IconIndex));
    frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8),
                      message.Keywords, message.KeywordsSize, 20);
    frame.WriteBodies({.Html = true});
    if (IsReportClass(messageClass)) {
        if (auto date = PropertyDate(message.ReportTime)) frame.PutTag(PR_REPORT_TIME, *date);
        if (auto date = PropertyDate(message.OriginalSubmitTime))
            frame.PutTag(PR_ORIGINAL_SUBMIT_TIME, *date);
        if (message.OriginalSubject) frame.PutTag(PR_ORIGINAL_SUBJECT, *message.OriginalSubject);
    }
}

}  // namespace

void WriteUnicodeMail(PstSplitEngine& engine, PstItem& item, int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kMailWriter);
    PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    const auto mailIdFilter = [&frame, &engine, &item] {
        for (std::string_view text : MailIdTexts(item, frame.CoveredTypes())) {
            if (engine.MainFrame->MatchesSelectedMailIds(text)) return true;
        }
        return false;
    };
    if (!frame.PassesGate(message != nullptr,
                          {message ? message->ClientSubmitTime : FileTime(),
                           message ? message->MessageDeliveryTime : FileTime()},
                          mailIdFilter)) {
        return;
    }
    const std::string messageClass = frame.MessageClassOr();
    if (!frame.Create(messageClass, message ? message->MessageFlags : 1)) return;

    if (message) {
        PutMessageValues(frame, *message, messageClass);
    } else {
        frame.Put(calls::ItemSubjectPut, std::string("Unknown"));
    }
    if (message && message->TransportMessageHeaders) {
        frame.PutTag(PR_TRANSPORT_MESSAGE_HEADERS, *message->TransportMessageHeaders);
    }
    // A signed mail's parts must stay as they were signed.
    frame.WriteAttachments({.MimeTags = messageClass != "IPM.Note.SMIME.MultipartSigned"});
    frame.AttachHeldCopies();
    PutSenderAndDates(frame, message ? MailSenderText(*message) : std::string(),
                      message ? SenderAddressType(*message) : std::string("SMTP"));
    // A non-delivery report names the undelivered recipients in its rows: they are not its own.
    if (message && !IsNonDeliveryReport(messageClass)) frame.AddRecipientRows();
    frame.SaveAndRecord(true);
}

}  // namespace pelmora
