#pragma once
// Compressed RTF bodies (the LZFu format of message RTF properties).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelmora {

// How a stored compressed-RTF stream agrees with its own header.
enum class RtfStreamCheck : uint8_t {
    Sound,
    // It is shorter or longer than its compressed size says, or its data gives another length
    // than its raw size (or, compressed, runs out before its end marker).
    SizesDisagree,
    // Its sizes agree but its data is not what its checksum was made from: a compressed
    // ("LZFu") stream whose CRC differs from its data's, or an uncompressed ("MELA") one that
    // carries a CRC at all.
    ChecksumFails,
};

// Turns a stored compressed-RTF stream into RTF text. A compressed ("LZFu") stream is
// decompressed; an uncompressed ("MELA") stream gives its stored bytes. Either way the text
// ends after the header's raw size, or earlier where damaged or truncated data ends. Nothing
// for a stream too short for its header or of another type. `check`, when given, tells whether
// the stream agrees with its own header.
std::optional<std::vector<uint8_t>> DecompressLzfuRtf(std::span<const uint8_t> stream,
                                                      RtfStreamCheck* check = nullptr);

// The first count bytes (or fewer) of the RTF text a stored stream gives, decompressing no
// further than those: what a reader that wants only the text's header needs. Empty for a
// stream too short for its header or of another type.
std::vector<uint8_t> LzfuRtfStart(std::span<const uint8_t> stream, size_t count);

}  // namespace pelmora
