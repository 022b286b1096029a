#include "pst/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace pelmora {
namespace {

// Ends the stream however the inflation leaves.
struct InflateStream {
    z_stream z{};
    bool open = false;
    ~InflateStream() {
        if (open) inflateEnd(&z);
    }
};

}  // namespace

std::optional<std::vector<uint8_t>> InflateBlock(std::span<const uint8_t> compressed) {
    if (compressed.empty() || compressed.size() > std::numeric_limits<uInt>::max())
        return std::nullopt;
    InflateStream stream;
    if (inflateInit(&stream.z) != Z_OK) return std::nullopt;
    stream.open = true;
    stream.z.next_in = const_cast<Bytef*>(compressed.data());
    stream.z.avail_in = static_cast<uInt>(compressed.size());

    std::vector<uint8_t> out(
        std::min(MaxInflatedBlockSize, std::max<size_t>(compressed.size() * 4, 64 * 1024)));
    size_t produced = 0;
    for (;;) {
        stream.z.next_out = out.data() + produced;
        stream.z.avail_out = static_cast<uInt>(out.size() - produced);
        const int result = inflate(&stream.z, Z_NO_FLUSH);
        produced = out.size() - stream.z.avail_out;
        if (result == Z_STREAM_END) break;
        if (result != Z_OK && result != Z_BUF_ERROR) return std::nullopt;
        if (stream.z.avail_out == 0) {
            if (out.size() == MaxInflatedBlockSize) return std::nullopt;
            out.resize(std::min(MaxInflatedBlockSize, out.size() * 2));
        } else if (stream.z.avail_in == 0) {
            return std::nullopt;  // the input ended before the stream did
        }
    }
    stream.open = false;
    if (inflateEnd(&stream.z) != Z_OK) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace pelmora
