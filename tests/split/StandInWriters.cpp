/*
 * Writes each source item into an output folder as a plain test item, keeping its message class
 * (else its kind's default), subject, body, recipients and attachment bytes. A top-level item
 * (embedded == 0) is counted as found, then as written once it is saved. An embedded message is
 * instead saved and its entry id held in engine.Item.AttachedMails. The next top-level item
 * written attaches every held copy and deletes it from the folder, so embedded messages must be
 * written before their parent.
 */
#include "split/StandInWriters.h"

#include <fstream>

#include "pst/PstItem.h"
#include "split/PstSplitEngine.h"
#include "writers/ItemWriterFrame.h"
#include "writers/LayoutItemWriters.h"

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
        // Only recipient types 1 to 3 are added; any other value is skipped.
        if (recipient.RecipientType < 1 || recipient.RecipientType > 3) continue;
        // The address prefers the SMTP address, then the email address, else empty; the display
        // name falls back to that address and the type to SMTP.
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
        // Attachments without bytes are skipped, and embedded messages are left to the held
        // copies.
        if (!attachment.Data || attachment.EmbeddedMessage) continue;
        const std::string name =
            attachment.LongFileName.value_or(attachment.FileName.value_or("attachment"));
        const std::string path = engine.TempFolderUtf8 + "attachment-" + std::to_string(position);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(attachment.Data->data()),
                   static_cast<std::streamsize>(attachment.Data->size()));
        // The pre-increment makes positions 1-based: the first attachment is written to
        // attachment-0 and added at position 1. Each temporary file is deleted once it has been
        // added.
        attachments.Add(path, kAttachByValue, ++position, name);
        std::remove(path.c_str());
    }
}

// Attaches the held copies of the item's embedded messages and removes them from the holding
// folder.
void AttachHeldCopies(PstSplitEngine& engine, const MapiItemDispatch& written) {
    AttachmentCollectionDispatch attachments(written.GetAttachments().Value);
    for (const attached_mail& held : engine.Item.AttachedMails) {
        MapiItemDispatch copy(
            engine.Output.RdoSession
                .OpenItemById(held.EntryId, engine.Output.StoreEntryId, kOpenByIdFlags)
                .Value);
        // A held id that no longer opens is skipped, yet it is still cleared below with the rest.
        if (copy.IsEmpty()) continue;
        attachments.Add(copy.Dispatch(), kAttachItem, 1, copy.GetSubject().Value);
        copy.Delete();
    }
    // Clearing keeps each held copy from being attached to a later parent as well.
    engine.Item.AttachedMails.clear();
    engine.Item.HasAttachedMails = false;
}

}  // namespace

void StandInWriters::Write(ItemKind kind, PstSplitEngine& engine, const FolderDispatch& folder,
                           PstItem& item, int32_t embedded) {
    // The kind's class, held-copy code and counter slot, as the full writers have them.
    const WriterKind& writer = WriterOfKind(kind);
    const CounterSlot slot = writer.Slot;
    if (embedded == 0) ++engine.Results.SourceItemCounts[slot];
    ItemCollectionDispatch items(folder.GetItems().Value);
    MapiItemDispatch written(
        items.Add(item.MessageClass.value_or(std::string(writer.DefaultClass))).Value);
    // When the store creates no item, the item stays counted as found but never as written.
    if (written.IsEmpty()) return;
    written.Call(calls::ItemSubjectPut, {SubjectOf(item)});
    if (item.Message && item.Message->Body) written.Call(calls::ItemBodyPut, {*item.Message->Body});
    AddRecipients(written, item);
    AddAttachmentFiles(engine, written, item);
    if (embedded == 0) AttachHeldCopies(engine, written);
    // After a failed save, the item is neither counted as written nor held for a parent.
    if (!written.Save()) return;
    if (embedded != 0) {
        engine.Item.AttachedMails.push_back({written.GetEntryId().Value, writer.ItemCode});
        engine.Item.HasAttachedMails = true;
        return;
    }
    ++engine.Results.WrittenItemCounts[slot];
}

}  // namespace pelmora::test
