#pragma once
// Plain item writers for tests, one for every kind: each item keeps its message class (else its
// kind's), subject, plain body, recipients with their types and attachment bytes, and embedded
// messages are held and attached as the full writers do. Counts every item it is given as found
// and every saved item as written.
#include <cstdint>

#include "split/ItemWriters.h"

namespace pelmora::test {

class StandInWriters : public ItemWriters {
  public:
    void Write(ItemKind kind, PstSplitEngine& engine, const FolderDispatch& folder, PstItem& item,
               int32_t embedded) override;
};

}  // namespace pelmora::test
