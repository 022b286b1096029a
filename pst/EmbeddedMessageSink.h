#pragma once
// Where the reader hands each message embedded in an attachment as soon as it is decoded, so
// that a writer can create it before the item that holds it.
#include "pst/PstItem.h"

namespace pelmora {

class EmbeddedMessageSink {
  public:
    virtual ~EmbeddedMessageSink() = default;
    virtual void WriteEmbeddedMessage(PstItem& item) = 0;
};

}  // namespace pelmora
