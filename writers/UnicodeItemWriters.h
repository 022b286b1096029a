#pragma once
// The item writers of Unicode-layout sources.
#include "split/ItemWriters.h"

namespace pelmora {

// Each writer of this set runs its kind's steps over the shared frame (writers/ItemWriterFrame.h).
// The folder argument is only released: new items go to the engine's TargetItems, held copies
// of embedded messages to its HoldingItems.
class UnicodeItemWriters final : public ItemWriters {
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
