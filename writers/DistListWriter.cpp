// Distribution lists: every list is written, in every split mode, with all its one-off members.
#include "state/NamedStrings.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"

namespace pelmora {

namespace {

// Sources of both layouts store lists alike, so one writer serves both.
void WriteDistList(ItemWriterFrame& frame) {
    PstItem& item = frame.Item;
    if (!frame.Embedded) ++frame.Engine.Results.SourceItemCounts[DistListSlot];
    PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    if (message && message->MessageFlags > 7) message->MessageFlags = 1;
    if (!frame.Create(std::string(kDistListWriter.DefaultClass),
                      message ? message->MessageFlags : 1))
        return;
    const DistListItemDispatch list(frame.NewItem);
    if (item.MemberList) {
        // Members stored with UTF-16 texts and with 8-bit texts are all members of the list.
        for (const auto* members : {&item.MemberList->WideMembers, &item.MemberList->Members}) {
            for (const OneOffMember& member : *members) {
                frame.Check(list.AddMember(member.DisplayName.value_or(""),
                                           member.EmailAddress.value_or(""),
                                           member.AddressType.value_or("")),
                            sid::StoreRefusedMember,
                            member.DisplayName.value_or(member.EmailAddress.value_or("")));
            }
        }
    }
    if (item.Appointment && item.Appointment->Private != 0) frame.PutPrivate();
    if (message) {
        if (message->Subject && message->Subject->Text)
            frame.Check(list.SetName(SubjectAsStored(*message->Subject)),
                        sid::StoreRefusedListName);
        frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8),
                          message->Keywords, message->KeywordsSize, 20);
        frame.WriteBodies({.Html = true});
        frame.WriteAttachments({});
    }
    frame.AttachHeldCopies();
    frame.SaveAndRecord();
}

}  // namespace

const WriterKind kDistListWriter{.Kind = ItemKind::DistList,
                                 .DefaultClass = "IPM.DistList",
                                 .ItemCode = AttachedItemCode::DistList,
                                 .Slot = DistListSlot,
                                 .NameId = sid::ItemKindDistList,
                                 .WriteAnsi = WriteDistList,
                                 .WriteUnicode = WriteDistList};

}  // namespace pelmora
