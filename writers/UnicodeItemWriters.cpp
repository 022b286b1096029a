/*
 * Binds each item kind of the writer set to its Unicode-layout free function, so that the split
 * engine can reach all seven kinds through the ItemWriters interface. Every method takes the same
 * engine, item and embedded number and forwards them unchanged to the matching function.
 */
#include "writers/UnicodeItemWriters.h"

#include "split/PstSplitEngine.h"
#include "writers/UnicodeWriters.h"

namespace pelmora {

// The folder argument is unnamed and not used; engine, item and embedded go straight through to
// the free function.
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

}  // namespace pelmora
