#pragma once
// zlib inflation of compressed PST data blocks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelmora {

// The largest inflated size accepted for one block.
inline constexpr size_t MaxInflatedBlockSize = 0xA00000;

// Inflates one complete zlib stream (header, deflate data, Adler-32). Nothing when the stream
// is damaged or truncated, or when it would inflate to more than MaxInflatedBlockSize bytes.
std::optional<std::vector<uint8_t>> InflateBlock(std::span<const uint8_t> compressed);

}  // namespace pelmora
