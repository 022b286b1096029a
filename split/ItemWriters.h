#pragma once
// How the split walks and the embedded-message hand-over reach the item writers. The writers
// live in a library above this one; whoever starts a run (the program, the harness, a test)
// hands the engine the set that fits the source's layout. The split and every test reach them
// through WriteItemOfKind and EmbeddedMessageWriter below, the one place that chooses the
// writer by the item's kind, so a test runs what a split runs.
#include <cstdint>

#include "pst/EmbeddedMessageSink.h"
#include "pst/PstItem.h"
#include "split/AutomationWrappers.h"

namespace pelmora {

class PstSplitEngine;

class ItemWriters {
  public:
    virtual ~ItemWriters() = default;

    // Writes the item with the writer of `kind`, one of Mail to DistList. It is created in the
    // walk's destination folder when embedded is 0, in the store's "Deleted Items" holding
    // folder when embedded is 1. The writers of ANSI-layout sources take that folder from
    // `folder`; those of Unicode-layout sources leave `folder` unused and take the engine's
    // TargetItems or HoldingItems. A top-level item first attaches the engine's pending held
    // copies; a held copy is saved and recorded in the engine's AttachedMails.
    virtual void Write(ItemKind kind, PstSplitEngine& engine, const FolderDispatch& folder,
                       PstItem& item, int32_t embedded) = 0;
};

// Writes an item with the writer of its kind. An exception of a recurring appointment goes to
// the appointment writer; a message of any other class goes as a mail, so that nothing decoded
// is lost (an attached message of any class stays attached).
void WriteItemOfKind(ItemWriters& writers, PstSplitEngine& engine, const FolderDispatch& folder,
                     PstItem& item, int32_t embedded);

// The reader hands each embedded message here as soon as it is decoded, deepest first. It is
// written as a held copy into the store's "Deleted Items" with embedded = 1, after taking over
// the held copies of its own embedded messages only, so that every level attaches its own
// children and the top-level item only its direct ones. While no output store is open the
// writers find no holding folder and write nothing.
class EmbeddedMessageWriter final : public EmbeddedMessageSink {
  public:
    EmbeddedMessageWriter(PstSplitEngine& engine, ItemWriters& writers)
        : Engine(engine), Writers(writers) {}
    void WriteEmbeddedMessage(PstItem& item) override;

  private:
    PstSplitEngine& Engine;
    ItemWriters& Writers;
};

}  // namespace pelmora
