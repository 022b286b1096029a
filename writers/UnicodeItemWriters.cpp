#include "writers/UnicodeItemWriters.h"

#include <algorithm>
#include <set>

#include "split/PstSplitEngine.h"
#include "writers/UnicodeWriters.h"

namespace pelmora {

void UnicodeItemWriters::WriteMailItem(PstSplitEngine& engine, FolderDispatch, PstItem& item,
                                       int32_t embedded) {
    WriteUnicodeMail(engine, item, embedded);
}
void UnicodeItemWriters::WriteAppointmentItem(PstSplitEngine& engine, FolderDispatch, PstItem& item,
                                              int32_t embedded) {
    WriteUnicodeAppointment(engine, item, embedded);
}
void UnicodeItemWriters::WriteContactItem(PstSplitEngine& engine, FolderDispatch, PstItem& item,
                                          int32_t embedded) {
    WriteUnicodeContact(engine, item, embedded);
}
void UnicodeItemWriters::WriteJournalItem(PstSplitEngine& engine, FolderDispatch, PstItem& item,
                                          int32_t embedded) {
    WriteUnicodeJournal(engine, item, embedded);
}
void UnicodeItemWriters::WriteStickyNoteItem(PstSplitEngine& engine, FolderDispatch, PstItem& item,
                                             int32_t embedded) {
    WriteUnicodeStickyNote(engine, item, embedded);
}
void UnicodeItemWriters::WriteTaskItem(PstSplitEngine& engine, FolderDispatch, PstItem& item,
                                       int32_t embedded) {
    WriteUnicodeTask(engine, item, embedded);
}
void UnicodeItemWriters::WriteDistListItem(PstSplitEngine& engine, FolderDispatch, PstItem& item,
                                           int32_t embedded) {
    WriteUnicodeDistList(engine, item, embedded);
}

void WriteItemOfKind(ItemWriters& writers, PstSplitEngine& engine, FolderDispatch folder,
                     PstItem& item, int32_t embedded) {
    switch (item.Kind) {
        case ItemKind::Appointment:
            return writers.WriteAppointmentItem(engine, folder, item, embedded);
        case ItemKind::Contact:
            return writers.WriteContactItem(engine, folder, item, embedded);
        case ItemKind::Journal:
            return writers.WriteJournalItem(engine, folder, item, embedded);
        case ItemKind::StickyNote:
            return writers.WriteStickyNoteItem(engine, folder, item, embedded);
        case ItemKind::Task:
            return writers.WriteTaskItem(engine, folder, item, embedded);
        case ItemKind::DistList:
            return writers.WriteDistListItem(engine, folder, item, embedded);
        case ItemKind::Mail:
        case ItemKind::Other:
        case ItemKind::None:
            return writers.WriteMailItem(engine, folder, item, embedded);
    }
}

void EmbeddedMessageWriter::WriteEmbeddedMessage(PstItem& item) {
    std::vector<attached_mail>& pending = Engine.AttachedMails;
    // The list is only ever emptied whole by its other users; then no entry has a known source.
    if (Sources.size() != pending.size()) Sources.assign(pending.size(), nullptr);

    // This item's own embedded messages were handed here just before it.
    std::set<const PstItem*> children;
    for (const ItemAttachment& attachment : item.Attachments) {
        if (attachment.EmbeddedMessage) children.insert(attachment.EmbeddedMessage.get());
    }
    std::vector<attached_mail> own, others;
    std::vector<const PstItem*> otherSources;
    for (size_t i = 0; i < pending.size(); ++i) {
        if (Sources[i] && children.count(Sources[i])) {
            own.push_back(std::move(pending[i]));
        } else {
            others.push_back(std::move(pending[i]));
            otherSources.push_back(Sources[i]);
        }
    }
    pending = std::move(own);
    Engine.HasAttachedMails = pending.empty() ? 0 : 1;

    WriteItemOfKind(Writers, Engine, Engine.DeletedItemsFolder, item, 1);

    // The writer attached (or deleted) the children and left its own record, if it wrote one.
    std::vector<attached_mail> written = std::move(pending);
    pending = std::move(others);
    Sources = std::move(otherSources);
    for (attached_mail& copy : written) {
        pending.push_back(std::move(copy));
        Sources.push_back(&item);
    }
    Engine.HasAttachedMails = pending.empty() ? 0 : 1;
}

}  // namespace pelmora
