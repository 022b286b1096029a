#pragma once
// A block, page or offset the log names, as 0x and its lower-case hexadecimal digits.
#include <charconv>
#include <cstdint>
#include <string>

namespace pelmora {

inline std::string HexIdText(uint64_t id) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), id, 16).ptr;
    return "0x" + std::string(digits, end);
}

}  // namespace pelmora
