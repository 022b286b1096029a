#pragma once
// Values a store works out from others of the same row and writes beside them: a person's
// search key from the address type and address, an address type with its address, the
// conversation topic with the subject, the SMTP address with an address of that type. Where one
// no longer agrees with what it is worked out from, one of them was damaged (cut, lengthened,
// emptied) and the derived one is not read. So is a name emptied beside another value that
// gives it, an internet code page other than the one its HTML body's character set names, and
// a value its property never takes.
// MS-OXCPRPT PidTagSearchKey; MS-OXOMSG 2.2.1; MS-OXCMSG 2.2.1.5, 2.2.1.8.
#include "pst/NamedPropMap.h"
#include "pst/PropertyValue.h"

namespace pelmora {

// Moves to row's unread records each search key that its address type and address do not
// give, each address type emptied beside a non-empty address, each SMTP address other than
// the SMTP address beside it, a conversation topic or normalized subject other than the
// subject without its prefix, each name emptied while another value gives it (a recipient's
// names alike, the first letter of its address type or address, a person's name beside a
// one-off entry id or another person of the same entry id, the tracking text beside the
// conversation index), an internet code page other than its HTML body's character set, and a
// locale, article number, version history, status, code page, transport headers or to-do
// sub-ordinal that is none.
// For an object's own values (ownValues: not a table's row), moves to the unread records a
// value kept under another tag that is the search key of a person whose key is gone beside its
// address type and address (the key is added as gone), and adds to them a message id gone while
// the transport headers give one, and the parts of a distribution list (its members, their
// one-off copies, their checksum) gone beside the others, unless it keeps its members in a
// stream; names: the file's name map.
void HoldDerivedValues(PropertyRowSet& row, bool ownValues, const NamedPropMap* names);

}  // namespace pelmora
