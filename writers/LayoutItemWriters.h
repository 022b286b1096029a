#pragma once
// The item writers of the sources of one layout. The hand-over names the kind an item is
// written as (split/ItemWriters.h); each kind's file holds that kind's writer for each layout
// beside its property tables, in the kind's record (writers/ItemWriterFrame.h).
#include "format/FileLayout.h"
#include "split/ItemWriters.h"

namespace pelmora {

struct WriterKind;

class LayoutItemWriters final : public ItemWriters {
  public:
    explicit LayoutItemWriters(PstFormat layout) : Layout(layout) {}
    void Write(ItemKind kind, PstSplitEngine& engine, const FolderDispatch& folder, PstItem& item,
               int32_t embedded) override;

  private:
    PstFormat Layout;
};

// The record of the writer of `kind`, one of Mail to DistList (the mail's for any other).
const WriterKind& WriterOfKind(ItemKind kind);

}  // namespace pelmora
