#pragma once
// Cells of a recipient row whose values the row's place and the properties' meanings bound:
// a value outside them was damaged, though each cell reads as sound.
// PidTagRecipientOrder, PidTagRecipientTrackStatus (MS-OXOCAL), PidTagEntryId and
// PidTagRecipientEntryId (MS-OXCDATA: an entry id holds at least its flags and provider),
// PidTagDisplayTypeEx (MS-OXOABK).
#include <cstddef>

#include "pst/PropertyValue.h"

namespace pelmora {

// Whether the row at position (from 0) of a recipient table gives nothing its place and its
// cells' meanings deny: an order other than its place, a track status none of those defined,
// flags none defines, an entry id of no bytes or of a provider no recipient has, a display type
// other than its entry id gives or its extended display type names, rich text taken where its
// one-off entry id says none is.
bool RecipientRowSound(const PropertyRowSet& row, std::size_t position);

}  // namespace pelmora
