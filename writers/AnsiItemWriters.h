#pragma once
// The item writers for sources in the ANSI layout. They share every step with the writers of
// Unicode-layout sources (writers/ItemWriterFrame.h); what is theirs alone is the order of the
// puts, a few value rules, and that the new item goes into the items of the folder passed in.
#include "split/ItemWriters.h"

namespace pelmora {

class AnsiItemWriters : public ItemWriters {
  public:
    void WriteMailItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                       int32_t embedded) override;
    void WriteAppointmentItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                              int32_t embedded) override;
    void WriteContactItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                          int32_t embedded) override;
    void WriteJournalItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                          int32_t embedded) override;
    void WriteStickyNoteItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                             int32_t embedded) override;
    void WriteTaskItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                       int32_t embedded) override;
    void WriteDistListItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                           int32_t embedded) override;
};

}  // namespace pelmora
