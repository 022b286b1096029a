#pragma once
// Whole-file reads and writes for the small files the program keeps (batch files and the like).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace pelmora {

// The whole file, or nothing when it cannot be opened, read, or is larger than maxBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t maxBytes);

// Writes bytes to a temporary file beside path and renames it over path, so that a reader sees
// either the old file or the complete new one. False, with the temporary removed, on failure;
// error (when given) then holds the system's reason, for the user to be told.
bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                           std::error_code* error = nullptr);

}  // namespace pelmora
