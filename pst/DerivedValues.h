#pragma once
// Values a store works out from others of the same row and writes beside them: a person's
// search key from the address type and address, an address type with its address, the
// conversation topic with the subject, the SMTP address with an address of that type. Where one
// no longer agrees with what it is worked out from, one of them was damaged (cut, lengthened,
// emptied) and the derived one is not read. So is a value its property never takes.
// MS-OXCPRPT PidTagSearchKey; MS-OXOMSG 2.2.1; MS-OXCMSG 2.2.1.5.
#include "pst/NamedPropMap.h"
#include "pst/PropertyValue.h"

namespace pelmora {

// Moves to row's unread records each search key that its address type and address do not
// give, each address type emptied beside a non-empty address, each SMTP address other than
// the SMTP address beside it, a conversation topic or normalized subject other than the
// subject without its prefix, and a locale, article number or version history that is none.
// For an object's own values (ownValues: not a table's row), moves to the unread records a
// value kept under another tag that is the search key of a person whose key is gone beside its
// address type and address (the key is added as gone), and adds to them a message id gone while
// the transport headers give one, and the parts of a distribution list (its members, their
// one-off copies, their checksum) gone beside the others, unless it keeps its members in a
// stream; names: the file's name map.
void HoldDerivedValues(PropertyRowSet& row, bool ownValues, const NamedPropMap* names);

}  // namespace pelmora
