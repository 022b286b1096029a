#pragma once
// Compressed RTF as items keep it (PR_RTF_COMPRESSED): the LZFu format with its 16-byte
// header and CRC. The compressor finds repeats through the format's 4 KB dictionary.
#include <cstdint>
#include <string_view>
#include <vector>

namespace pelmora::pststore {

std::vector<uint8_t> CompressRtf(std::string_view rtf);

// The format's CRC-32 over the compressed bytes that follow the header.
uint32_t RtfCompressedCrc(const uint8_t* data, size_t size);

}  // namespace pelmora::pststore
