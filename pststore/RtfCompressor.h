#pragma once
// Compressed RTF as items keep it (PR_RTF_COMPRESSED): the LZFu format with its 16-byte
// header and CRC. The compressor finds repeats through the format's 4 KB dictionary.
#include <cstdint>
#include <string_view>
#include <vector>

namespace pelmora::pststore {

std::vector<uint8_t> CompressRtf(std::string_view rtf);

}  // namespace pelmora::pststore
