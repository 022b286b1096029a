// Any bytes compressed by the store library's RTF compressor must come back whole from the
// reader's decompressor: the two were written apart, each from the format's description.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pst/Lzfu.h"
#include "pststore/RtfCompressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<uint8_t> compressed = pelmora::pststore::CompressRtf(input);
    const auto decompressed = pelmora::DecompressLzfuRtf(compressed);
    if (!decompressed || decompressed->size() != size ||
        !std::equal(decompressed->begin(), decompressed->end(), data)) {
        std::abort();
    }
    return 0;
}
