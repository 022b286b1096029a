#pragma once
// The texts of the file list's Size column (its dates: ui/ShownDates).
#include <cstdint>
#include <string>

namespace pelmora {

// Size in powers of two with two decimals cut (not rounded): "1.50 GB", "1023.99 KB"; "0"
// below 1024 bytes.
std::string FileSizeText(int64_t bytes);
// The same size in the form of rows refilled from a batch: "2.00 (KB)", "1.50(GB)",
// "512(Bytes)".
std::string BatchFileSizeText(int64_t bytes);

}  // namespace pelmora
