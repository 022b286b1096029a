/*
 * Picks the writer record for an item's kind and runs that record's ANSI or Unicode writer, chosen
 * by the layout given at construction. The writer works through one ItemWriterFrame that lives
 * only for the duration of the call, so each item gets a fresh frame.
 */
#include "writers/LayoutItemWriters.h"

#include "writers/ItemWriterFrame.h"

namespace pelmora {

// Mail, Other and None all fall through to the mail writer, and so does any value the switch does
// not name, so the function always returns a record.
const WriterKind& WriterOfKind(ItemKind kind) {
    switch (kind) {
        case ItemKind::Appointment:
            return kAppointmentWriter;
        case ItemKind::Contact:
            return kContactWriter;
        case ItemKind::Journal:
            return kJournalWriter;
        case ItemKind::StickyNote:
            return kStickyNoteWriter;
        case ItemKind::Task:
            return kTaskWriter;
        case ItemKind::DistList:
            return kDistListWriter;
        case ItemKind::Mail:
        case ItemKind::Other:
        case ItemKind::None:
            break;
    }
    return kMailWriter;
}

void LayoutItemWriters::Write(ItemKind kind, PstSplitEngine& engine, const FolderDispatch& folder,
                              PstItem& item, int32_t embedded) {
    const WriterKind& writer = WriterOfKind(kind);
    // Only an ANSI frame receives the folder; a Unicode frame gets a null folder pointer.
    const bool ansi = Layout == PstFormat::Ansi;
    // The frame's clean-up runs when the writer returns, on every way out.
    ItemWriterFrame frame(engine, item, embedded, writer, ansi ? &folder : nullptr);
    (ansi ? writer.WriteAnsi : writer.WriteUnicode)(frame);
}

}  // namespace pelmora
