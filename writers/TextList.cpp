#include "writers/TextList.h"

#include <algorithm>
#include <span>

#include "format/LittleEndian.h"
#include "platform/CodePage.h"

namespace pelmora {

std::optional<std::vector<std::string>> ReadTextList(const Raw& block, uint32_t size,
                                                     size_t limit) {
    if (!block) return std::nullopt;
    const size_t held = std::min<size_t>(size, block->size());
    if (held < 4) return std::nullopt;
    const uint32_t count = Get32(block->data());
    if (count == 0 || count >= limit) return std::nullopt;
    const size_t first = 4 + size_t(count) * 4;
    if (first > held) return std::nullopt;
    std::vector<std::string> values;
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t start = Get32(block->data() + 4 + size_t(i) * 4);
        const size_t end = i + 1 < count ? Get32(block->data() + 8 + size_t(i) * 4) : held;
        if (start < first || start > end || end > held) return std::nullopt;
        values.push_back(Utf16LeToUtf8(std::span(block->data() + start, end - start)));
    }
    return values;
}

}  // namespace pelmora
