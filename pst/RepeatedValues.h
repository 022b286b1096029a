#pragma once
// Values of a message that another of its own values gives again: its plain text beside its
// HTML or RTF body, its internet article number beside the copy stores keep of it, the sender's
// SMTP address beside the represented sender's where one entry id names both, the tracking text
// beside the conversation index, a read receipt's flag beside the message class, and the
// internet headers a store files as named values beside the transport headers that carry them.
// Where the two disagree, one of them was damaged (cut, emptied, changed) and is not read.
// MS-OXCMSG 2.2.1.56; MS-OXOMSG 2.2.1.
#include "pst/NamedPropMap.h"
#include "pst/PropertyValue.h"

namespace pelmora {

// Moves to an object's unread records (row: its own values; names: the file's name map, none
// where the file gives none) a plain body emptied while its HTML or RTF body gives text (its
// count of characters, or where it keeps none a character of its own), a
// person's entry id emptied beside the person's name or address, both
// article numbers where they differ, both SMTP addresses of a sender who is his represented
// sender where they differ, a tracking text whose conversation index is not the one beside it,
// a read receipt's flag set on a message of another class, a contact filed otherwise than any
// of the choices it lists, an all-day appointment that lasts other than whole days, an
// appointment's recurrence type of no defined kind, or its type or recurring flag where
// the other and its recurrence pattern say otherwise, and a named
// internet header other than the field of that name in the transport headers, or that names an
// internet address and holds none, or that is empty.
void HoldRepeatedValues(PropertyRowSet& row, const NamedPropMap* names);

}  // namespace pelmora
