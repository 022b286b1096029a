#pragma once
// The item writers of Unicode-layout sources, and the hand-over of embedded messages to them.
#include <vector>

#include "pst/EmbeddedMessageSink.h"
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

// Calls the writer of an item's kind (a kind without a writer of its own goes as a mail, so
// that an attached message of any class is kept).
void WriteItemOfKind(ItemWriters& writers, PstSplitEngine& engine, FolderDispatch folder,
                     PstItem& item, int32_t embedded);

// The reader hands each embedded message here as soon as it is decoded, deepest first. It is
// written as a held copy into the store's "Deleted Items" with embedded = 1, after taking over
// the held copies of its own embedded messages, so that every level attaches its own children
// and the top-level item only its direct ones.
class EmbeddedMessageWriter final : public EmbeddedMessageSink {
  public:
    EmbeddedMessageWriter(PstSplitEngine& engine, ItemWriters& writers)
        : Engine(engine), Writers(writers) {}
    void WriteEmbeddedMessage(PstItem& item) override;

  private:
    PstSplitEngine& Engine;
    ItemWriters& Writers;
    // The item each entry of the engine's AttachedMails was written from.
    std::vector<const PstItem*> Sources;
};

}  // namespace pelmora
