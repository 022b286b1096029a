#pragma once
// Whole-file reads and writes for the small files the program keeps (batch files and the like).
#include <cstdint>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelmora {

// The whole file, or nothing when it cannot be opened, read, or is larger than maxBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t maxBytes);

// Writes bytes to a temporary file beside path and renames it over path, so that a reader sees
// either the old file or the complete new one. False, with the temporary removed, on failure.
bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Asks the kernel to start writing the dirty pages of the open file fd to disk, so that a
// later sync of the file (a database checkpoint, say) finds less left to write. Submitting the
// pages can itself wait for the disk, so the request runs on a thread of its own; the returned
// future (empty when no thread could be started) waits for the submission, not for the writes.
// fd stays open until the future is done. A hint: nothing is reported.
std::future<void> StartWriteBack(int fd);

}  // namespace pelmora
