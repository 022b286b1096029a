#include "split/StandInWriters.h"

#include <fstream>

#include "pst/PstItem.h"
#include "split/PstSplitEngine.h"

namespace pelmora::test {
namespace {

constexpr int32_t kAttachByValue = 1;
constexpr int32_t kAttachItem = 5;
constexpr int32_t kOpenByIdFlags = 16;

std::string SubjectOf(const PstItem& item) {
    if (item.Message && item.Message->Subject && item.Message->Subject->Text) {
        return *item.Message->Subject->Text;
    }
    return {};
}

void AddRecipients(const MapiItemDispatch& written, const PstItem& item) {
    RecipientCollectionDispatch recipients(written.GetRecipients().Value);
    for (const ItemRecipient& recipient : item.Recipients) {
        if (recipient.RecipientType < 1 || recipient.RecipientType > 3) continue;
        const std::string address =
            recipient.SmtpAddress.value_or(recipient.EmailAddress.value_or(""));
        recipients.Add(recipient.DisplayName.value_or(address), address,
                       recipient.AddressType.value_or("SMTP"), recipient.RecipientType);
    }
}

void AddAttachmentFiles(PstSplitEngine& engine, const MapiItemDispatch& written,
                        const PstItem& item) {
    AttachmentCollectionDispatch attachments(written.GetAttachments().Value);
    int position = 0;
    for (const ItemAttachment& attachment : item.Attachments) {
        if (!attachment.Data || attachment.EmbeddedMessage) continue;
        const std::string name =
            attachment.LongFileName.value_or(attachment.FileName.value_or("attachment"));
        const std::string path = engine.TempFolderUtf8 + "attachment-" + std::to_string(position);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(attachment.Data->data()),
                   static_cast<std::streamsize>(attachment.Data->size()));
        attachments.Add(path, kAttachByValue, ++position, name);
        std::remove(path.c_str());
    }
}

// Attaches the held copies of the item's embedded messages and removes them from the holding
// folder.
void AttachHeldCopies(PstSplitEngine& engine, const MapiItemDispatch& written) {
    AttachmentCollectionDispatch attachments(written.GetAttachments().Value);
    for (const attached_mail& held : engine.AttachedMails) {
        MapiItemDispatch copy(
            engine.RdoSession.OpenItemById(held.EntryId, engine.StoreEntryId, kOpenByIdFlags)
                .Value);
        if (copy.IsEmpty()) continue;
        attachments.Add(copy.Dispatch(), kAttachItem, 1, copy.GetSubject().Value);
        copy.Delete();
    }
    engine.AttachedMails.clear();
    engine.HasAttachedMails = 0;
}

}  // namespace

void StandInWriters::Write(PstSplitEngine& engine, const FolderDispatch& folder, PstItem& item,
                           int32_t embedded, int slot, const char* defaultClass, int32_t itemCode) {
    if (embedded == 0) ++engine.SourceItemCounts[slot];
    ItemCollectionDispatch items(folder.GetItems().Value);
    MapiItemDispatch written(items.Add(item.MessageClass.value_or(defaultClass)).Value);
    if (written.IsEmpty()) return;
    written.Call(calls::ItemSubjectPut, {SubjectOf(item)});
    if (item.Message && item.Message->Body) written.Call(calls::ItemBodyPut, {*item.Message->Body});
    AddRecipients(written, item);
    AddAttachmentFiles(engine, written, item);
    if (embedded == 0) AttachHeldCopies(engine, written);
    if (!written.Save()) return;
    if (embedded != 0) {
        engine.AttachedMails.push_back({written.GetEntryId().Value, itemCode});
        engine.HasAttachedMails = 1;
        return;
    }
    ++engine.WrittenItemCounts[slot];
}

void StandInWriters::WriteMailItem(PstSplitEngine& e, FolderDispatch f, PstItem& i, int32_t x) {
    Write(e, f, i, x, MailSlot, "IPM.Note", 1);
}
void StandInWriters::WriteAppointmentItem(PstSplitEngine& e, FolderDispatch f, PstItem& i,
                                          int32_t x) {
    Write(e, f, i, x, AppointmentSlot, "IPM.Appointment", 8);
}
void StandInWriters::WriteContactItem(PstSplitEngine& e, FolderDispatch f, PstItem& i, int32_t x) {
    Write(e, f, i, x, ContactSlot, "IPM.Contact", 9);
}
void StandInWriters::WriteJournalItem(PstSplitEngine& e, FolderDispatch f, PstItem& i, int32_t x) {
    Write(e, f, i, x, JournalSlot, "IPM.Activity", 10);
}
void StandInWriters::WriteStickyNoteItem(PstSplitEngine& e, FolderDispatch f, PstItem& i,
                                         int32_t x) {
    Write(e, f, i, x, StickyNoteSlot, "IPM.StickyNote", 11);
}
void StandInWriters::WriteTaskItem(PstSplitEngine& e, FolderDispatch f, PstItem& i, int32_t x) {
    Write(e, f, i, x, TaskSlot, "IPM.Task", 12);
}
void StandInWriters::WriteDistListItem(PstSplitEngine& e, FolderDispatch f, PstItem& i, int32_t x) {
    Write(e, f, i, x, DistListSlot, "IPM.DistList", 14);
}

}  // namespace pelmora::test
