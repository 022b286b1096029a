/*
 * Reads a stored multi-valued Unicode text block into UTF-8 strings, rejecting blocks that are
 * absent, inconsistent, empty or too long.
 */
#include "writers/TextList.h"

#include <algorithm>
#include <span>

#include "format/MultiValueList.h"
#include "format/PropertyTypes.h"
#include "platform/CodePage.h"

namespace pelmora {

std::optional<std::vector<std::string>> ReadTextList(const Raw& block, uint32_t size,
                                                     size_t limit) {
    if (!block) return std::nullopt;
    // The read covers the lesser of recorded and held size: recorded 40 with 32 held reads 32
    // bytes.
    const std::span<const uint8_t> held(block->data(), std::min<size_t>(size, block->size()));
    const auto list = SplitMultiValues(PT_MV_UNICODE, held);
    // A list holding exactly `limit` values is rejected too: with limit 50, 50 values give
    // nothing.
    if (!list || !list->Intact() || list->Values.empty() || list->Values.size() >= limit)
        return std::nullopt;
    std::vector<std::string> values;
    values.reserve(list->Values.size());
    for (auto value : list->Values) values.push_back(Utf16LeToUtf8(value));
    return values;
}

}  // namespace pelmora
