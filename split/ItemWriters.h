#pragma once
// How the split walks and the embedded-message hand-over reach the item writers. The writers
// live in a library above this one; whoever starts a run (the program, the harness, a test)
// hands the engine the set that fits the source's layout.
#include <cstdint>

#include "split/AutomationWrappers.h"

namespace pelmora {

class PstSplitEngine;
struct PstItem;

class ItemWriters {
  public:
    virtual ~ItemWriters() = default;

    // Each creates the item in the walk's destination folder when embedded is 0, in the store's
    // "Deleted Items" holding folder when embedded is 1. The ANSI writers take that folder from
    // `folder`; the Unicode writers leave `folder` unused and take the engine's TargetItems or
    // HoldingItems. A top-level
    // item first attaches the engine's pending held copies; a held copy is saved and recorded in
    // the engine's AttachedMails.
    virtual void WriteMailItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                               int32_t embedded) = 0;
    virtual void WriteAppointmentItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                      int32_t embedded) = 0;
    virtual void WriteContactItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                  int32_t embedded) = 0;
    virtual void WriteJournalItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                  int32_t embedded) = 0;
    virtual void WriteStickyNoteItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                     int32_t embedded) = 0;
    virtual void WriteTaskItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                               int32_t embedded) = 0;
    virtual void WriteDistListItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                   int32_t embedded) = 0;
};

}  // namespace pelmora
