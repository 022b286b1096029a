#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace pelmora::test {

// Lower-case hex SHA-256 of bytes or of a file's contents.
std::string Sha256Hex(std::span<const uint8_t> bytes);
std::string Sha256OfFile(const std::filesystem::path& path);
// Of size bytes that read(offset, piece) gives a piece at a time; empty when a read fails.
std::string Sha256OfPieces(uint64_t size,
                           const std::function<bool(uint64_t, std::span<uint8_t>)>& read);

}  // namespace pelmora::test
