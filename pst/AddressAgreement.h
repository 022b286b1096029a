#pragma once
// A person's address given twice: in a one-off entry id, and in the address properties beside
// it (the sender's, the represented sender's, a recipient row's own). A file writes both from
// one address, so where they disagree, or the property is gone while the entry id gives one,
// the property was damaged (retagged, cut, its heap id lost) and is not read.
// MS-OXCDATA 2.2.5.1 One-Off EntryID; MS-OXOMSG 2.2.1.
#include "pst/PropertyValue.h"

namespace pelmora {

// Moves each address property of row that a one-off entry id of row does not give alike to its
// unread records, and lists there each one the row lacks though the entry id gives it.
void HoldAddressesToEntryIds(PropertyRowSet& row);

}  // namespace pelmora
