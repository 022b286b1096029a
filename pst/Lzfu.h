#pragma once
// Compressed RTF bodies (the LZFu format of message RTF properties).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelmora {

// Turns a stored compressed-RTF stream into RTF text. A compressed ("LZFu") stream is
// decompressed; an uncompressed ("MELA") stream gives its stored bytes. Either way the text
// ends after the header's raw size, or earlier where damaged or truncated data ends. Nothing
// for a stream too short for its header or of another type. `whole`, when given, tells whether
// the stream agrees with its own header: as long as its compressed size says, and giving the
// raw size's bytes.
std::optional<std::vector<uint8_t>> DecompressLzfuRtf(std::span<const uint8_t> stream,
                                                      bool* whole = nullptr);

}  // namespace pelmora
