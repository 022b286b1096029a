// The one way from a decoded item to its writer, for the split walks and for every test.
#include <set>
#include <string_view>

#include "pst/PropertyMapper.h"
#include "pst/PstItem.h"
#include "split/ItemWriters.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

// The class of the embedded items that hold the changed occurrences of a recurring
// appointment; they carry an appointment's properties. Lower case: letter case is ignored.
constexpr std::string_view kExceptionClass = "ipm.ole.class.{00061055-0000-0000-c000-000000000046}";

bool IsAppointmentException(const PstItem& item) {
    return item.MessageClass && MatchMessageClassPrefix(*item.MessageClass, kExceptionClass);
}

// The kind whose writer takes an item.
ItemKind WriterKindOf(const PstItem& item) {
    switch (item.Kind) {
        case ItemKind::Appointment:
        case ItemKind::Contact:
        case ItemKind::Journal:
        case ItemKind::StickyNote:
        case ItemKind::Task:
        case ItemKind::DistList:
            return item.Kind;
        case ItemKind::Mail:
        case ItemKind::Other:
        case ItemKind::None:
            break;
    }
    return IsAppointmentException(item) ? ItemKind::Appointment : ItemKind::Mail;
}

}  // namespace

void WriteItemOfKind(ItemWriters& writers, PstSplitEngine& engine, const FolderDispatch& folder,
                     PstItem& item, int32_t embedded) {
    writers.Write(WriterKindOf(item), engine, folder, item, embedded);
}

void EmbeddedMessageWriter::WriteEmbeddedMessage(PstItem& item) {
    std::vector<attached_mail>& pending = Engine.Item.AttachedMails;
    // This item's own embedded messages were handed here just before it; copies of other
    // items (its earlier siblings) wait for their own parent.
    std::set<const PstItem*> children;
    for (const ItemAttachment& attachment : item.Attachments) {
        if (attachment.EmbeddedMessage) children.insert(attachment.EmbeddedMessage.get());
    }
    std::vector<attached_mail> own, others;
    for (attached_mail& copy : pending) {
        (copy.Source && children.contains(copy.Source) ? own : others).push_back(std::move(copy));
    }
    pending = std::move(own);
    Engine.Item.HasAttachedMails = !pending.empty();

    WriteItemOfKind(Writers, Engine, Engine.Output.DeletedItemsFolder, item, 1);

    // The writer attached (or deleted) the children and left its own record, if it wrote one.
    for (attached_mail& copy : pending) {
        copy.Source = &item;
        others.push_back(std::move(copy));
    }
    pending = std::move(others);
    Engine.Item.HasAttachedMails = !pending.empty();
}

}  // namespace pelmora
