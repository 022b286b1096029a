#pragma once
// Byte counts as the user reads them, in one form wherever a size is shown: two decimals in GB,
// MB or KB ("1.95 MB", "1,95 MB" where the language writes a decimal comma), whole bytes below
// one KB ("23 B").
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// The unit is the largest one of which n holds at least one whole (1048575 bytes stay
// "1024.00 KB"); the value is scaled in single precision, as the sizes shown have always been.
std::string FormatByteSize(int64_t n, std::string_view decimalSeparator = ".");

}  // namespace pelmora
