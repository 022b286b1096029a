#pragma once
// The copy of what the writers do not set themselves: every value the source stores on an
// item, an attachment or a recipient row is put on the new object first, and the writer's own
// steps then put what they build on purpose over it (one value per property), so a copy keeps
// also the values no writer knows, future ones included.
#include <cstdint>
#include <functional>

#include "pst/PstItem.h"
#include "split/AutomationWrappers.h"

namespace pelmora {

class ItemWriterFrame;

// Which object the values belong to: the store makes some values anew for each.
enum class StoredValueOwner : uint8_t { Item, Attachment, Recipient };

// Puts each of `values` through `put` (tag and value), named ones by the output's own id for
// their set and LID or name; a refused put is reported through the frame. The values the
// store makes for the new object are left out.
void PutStoredValues(ItemWriterFrame& frame, const StoredProperties& values, StoredValueOwner owner,
                     const std::function<bool(int32_t, DispatchValue)>& put);

// The same onto an object that puts by tag (the item, an attachment, a recipient row).
template <class Object>
void CarryStoredValues(ItemWriterFrame& frame, const StoredProperties& values,
                       StoredValueOwner owner, const Object& object) {
    PutStoredValues(frame, values, owner, [&object](int32_t tag, DispatchValue value) {
        return object.SetPropertyByTag(tag, std::move(value));
    });
}

// The store derives some values when a row or an attachment is added (names and addresses it
// repeats from what the caller gave); a copy keeps only those its source stored. Removes
// through `remove` (a tag) each such value `values` does not hold, when it holds any.
void RemoveDerivedValues(ItemWriterFrame& frame, const StoredProperties& values,
                         StoredValueOwner owner, const std::function<bool(int32_t)>& remove);

template <class Object>
void DropDerivedValues(ItemWriterFrame& frame, const StoredProperties& values,
                       StoredValueOwner owner, const Object& object) {
    RemoveDerivedValues(frame, values, owner,
                        [&object](int32_t tag) { return object.RemoveByTag(tag); });
}

}  // namespace pelmora
