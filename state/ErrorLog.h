#pragma once
// The error log of the folder-tree build: "<base>_Err<n> Log.txt", appended as UTF-16LE
// without a byte-order mark, each text followed by one line feed.
#include <string>

namespace pelmora {

// Appends text1 and text2 (UTF-8 in, UTF-16LE out) to the first file of the series
// "<base>_Err1 Log.txt", "<base>_Err2 Log.txt", ... that opens for appending; nothing is
// written when none of the first kErrorLogAttempts opens.
inline constexpr int kErrorLogAttempts = 16;
void AppendErrorLog(const std::string& base, const std::string& text1, const std::string& text2);

}  // namespace pelmora
