// Sticky notes: colour, position and size, text. A note has no recipients and no attachments.
#include <algorithm>

#include "state/NamedStrings.h"
#include "writers/AnsiSteps.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/PropertyRows.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

constexpr uint32_t PR_ICON_INDEX = 0x10800003;
constexpr uint32_t PR_LAST_MODIFICATION_TIME = 0x30080040;

void PutNotePart(ItemWriterFrame& frame, PstItemStickyNote& note) {
    const NoteItemDispatch writer(frame.NewItem);
    // Every colour is put, blue (0) too: a new note is not blue by itself everywhere.
    note.NoteColor = std::clamp(note.NoteColor, 0, 4);
    frame.Check(writer.SetColor(note.NoteColor), sid::StoreRefusedNoteColour);
    if (note.NoteX > 0) frame.Check(writer.SetLeft(note.NoteX), sid::StoreRefusedNotePlace);
    if (note.NoteY > 0) frame.Check(writer.SetTop(note.NoteY), sid::StoreRefusedNotePlace);
    if (note.NoteHeight > 0)
        frame.Check(writer.SetHeight(note.NoteHeight), sid::StoreRefusedNotePlace);
    if (note.NoteWidth > 0)
        frame.Check(writer.SetWidth(note.NoteWidth), sid::StoreRefusedNotePlace);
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

namespace ansi {
namespace {

using N = PstItemStickyNote;

// Every colour is written, blue (0) too: a note without one shows yellow. 4 (white) is the
// last colour there is.
std::optional<DispatchValue> NoteColor(N& n) {
    if (n.NoteColor < 0) return std::nullopt;
    return DispatchValue(std::min(n.NoteColor, int32_t{4}));
}

// Colour, position and size.
const PropertyRow<N> kStickyNoteRows[] = {
    {NoteColor, ByCall(calls::NoteColor)},
    {PositiveOf<&N::NoteX>, ByCall(calls::NoteX)},
    {PositiveOf<&N::NoteY>, ByCall(calls::NoteY)},
    {PositiveOf<&N::NoteHeight>, ByCall(calls::NoteHeight)},
    {PositiveOf<&N::NoteWidth>, ByCall(calls::NoteWidth)},
};

}  // namespace
}  // namespace ansi

namespace {

void WriteUnicodeStickyNote(ItemWriterFrame& frame) {
    PstItem& item = frame.Item;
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
        PutContactsAndKeywords(frame, *message);
        PutImportance(frame, *message);
        frame.WriteBodies({});
        if (message->Subject && message->Subject->Text)
            frame.Put(calls::ItemSubjectPut, SubjectAsStored(*message->Subject));
        if (auto date = StoredTime(LastChangeOf(item)))
            frame.PutTag(PR_LAST_MODIFICATION_TIME, *date);
    }
    frame.SaveAndRecord();
}

void WriteAnsiStickyNote(ItemWriterFrame& frame) {
    using namespace ansi;
    PstItem& item = frame.Item;
    // The note's own time: its last change, else the delivery time of a note never submitted.
    const FileTime own = item.LastModificationTime ? item.LastModificationTime
                         : item.Message && !item.Message->ClientSubmitTime
                             ? item.Message->MessageDeliveryTime
                             : std::nullopt;
    if (!frame.PassesGate(true, {own, SubmitTime(item), DeliveryTimeOf(item)})) return;
    const std::string messageClass(kStickyNoteWriter.DefaultClass);
    if (!frame.Create(messageClass, MessageFlags(item))) return;
    if (item.StickyNote) PutRows(frame, *item.StickyNote, ansi::kStickyNoteRows);
    if (const PstItemMessage* m = MessageOf(item)) {
        if (m->IconIndex > 0) frame.PutTag(0x10800003, int32_t(m->IconIndex));
        PutContactsAndKeywords(frame, *m);
        PutSubject(frame, *m);
        PutImportance(frame, *m);
        frame.WriteBodies({});
        if (auto date = StoredTime(own)) frame.PutTag(0x30080040, *date);
    }
    // A note attaches nothing: the frame deletes copies held for its attachments.
    frame.SaveAndRecord();
}

}  // namespace

const WriterKind kStickyNoteWriter{.Kind = ItemKind::StickyNote,
                                   .DefaultClass = "IPM.StickyNote",
                                   .ItemCode = AttachedItemCode::StickyNote,
                                   .Slot = StickyNoteSlot,
                                   .NameId = sid::ItemKindNote,
                                   .WriteAnsi = WriteAnsiStickyNote,
                                   .WriteUnicode = WriteUnicodeStickyNote};

}  // namespace pelmora
