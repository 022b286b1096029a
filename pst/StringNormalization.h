#pragma once
// Text values of Unicode-layout files arrive as ASCII, UTF-8, Latin-1 or UTF-16LE; the reader
// keeps them all as UTF-8.
#include <cstdint>
#include <span>
#include <string>

namespace pelmora {

// Guesses the encoding of one stored text value and returns it as UTF-8. Trailing zero bytes
// of ASCII values and the terminator of Latin-1 values are kept in the result; zero units of
// UTF-16 values come out as zero bytes.
std::string NormalizeStringToUtf8(std::span<const uint8_t> value);

}  // namespace pelmora
