#pragma once
// The texts of the file list's Size and Modification Date columns.
#include <cstdint>
#include <ctime>
#include <string>

namespace pelmora {

// Size in powers of two with two decimals cut (not rounded): "1.50 GB", "1023.99 KB"; "0"
// below 1024 bytes.
std::string FileSizeText(int64_t bytes);
// The same size in the form of rows refilled from a batch: "2.00 (KB)", "1.50(GB)",
// "512(Bytes)".
std::string BatchFileSizeText(int64_t bytes);
// Local time in the fixed C-locale form "Sat Dec 12 08:11:23 2026"; empty when not positive.
std::string FileTimeText(std::time_t when);

}  // namespace pelmora
