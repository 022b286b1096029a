// Sticky notes: colour, position and size, text. A note has no recipients and no attachments.
#include <algorithm>

#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/UnicodeWriters.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

constexpr uint32_t PR_ICON_INDEX = 0x10800003;
constexpr uint32_t PR_LAST_MODIFICATION_TIME = 0x30080040;

void PutNotePart(ItemWriterFrame& frame, PstItemStickyNote& note) {
    const NoteItemDispatch writer(frame.NewItem);
    // Every colour is put, blue (0) too: a new note is not blue by itself everywhere.
    note.NoteColor = std::clamp(note.NoteColor, 0, 4);
    frame.Check(writer.SetColor(note.NoteColor), "the note colour");
    if (note.NoteX > 0) frame.Check(writer.SetLeft(note.NoteX), "the note position");
    if (note.NoteY > 0) frame.Check(writer.SetTop(note.NoteY), "the note position");
    if (note.NoteHeight > 0) frame.Check(writer.SetHeight(note.NoteHeight), "the note height");
    if (note.NoteWidth > 0) frame.Check(writer.SetWidth(note.NoteWidth), "the note width");
}

// The note's last change, or failing that the time it was sent or delivered.
FileTime LastChangeOf(const PstItem& item) {
    if (item.LastModificationTime) return item.LastModificationTime;
    const PstItemMessage& message = *item.Message;
    if (message.ClientSubmitTime) return std::nullopt;
    if (message.MessageDeliveryTime) return message.MessageDeliveryTime;
    return ConversationIndexTime(message.ConversationIndex);
}

}  // namespace

void WriteUnicodeStickyNote(PstSplitEngine& engine, PstItem& item, int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kStickyNoteWriter);
    PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    if (!frame.PassesGate(
            true, {item.LastModificationTime, message ? message->ClientSubmitTime : FileTime(),
                   message ? message->MessageDeliveryTime : FileTime(),
                   message ? ConversationIndexTime(message->ConversationIndex) : FileTime()})) {
        return;
    }
    if (!frame.Create(std::string(kStickyNoteWriter.DefaultClass),
                      message ? message->MessageFlags : 1))
        return;
    if (item.StickyNote) PutNotePart(frame, *item.StickyNote);
    if (message) {
        if (message->IconIndex > 0) frame.PutTag(PR_ICON_INDEX, int32_t(message->IconIndex));
        frame.PutTextList(ByLid(psets::Common, 0x853A, ptypes::MultiString8), message->Contacts,
                          message->ContactsSize, 100);
        frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8),
                          message->Keywords, message->KeywordsSize, 20);
        PutImportance(frame, *message);
        frame.WriteBodies({});
        if (message->Subject && message->Subject->Text)
            frame.Put(calls::ItemSubjectPut, *message->Subject->Text);
        if (auto date = PropertyDate(LastChangeOf(item)))
            frame.PutTag(PR_LAST_MODIFICATION_TIME, *date);
    }
    frame.SaveAndRecord();
}

}  // namespace pelmora
