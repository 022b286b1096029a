#pragma once
// Multi-valued texts (keywords, contacts, companies, children's names) as the item record keeps
// them: the stored block of a multi-valued variable-size property, a 32-bit count N, N 32-bit
// offsets, then the UTF-16LE values without terminators.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pst/PstItem.h"

namespace pelmora {

// The values of a text list as UTF-8, or nothing when the block is absent, empty, holds
// `limit` values or more, or is inconsistent: every value must lie inside the block, after the
// offsets (4N + 4 <= start <= end <= size). `size` is the block's recorded size; the bytes held
// bound it too.
std::optional<std::vector<std::string>> ReadTextList(const Raw& block, uint32_t size, size_t limit);

}  // namespace pelmora
