#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pelmora::test {

// Lower-case hex SHA-256 of bytes or of a file's contents.
std::string Sha256Hex(std::span<const uint8_t> bytes);
std::string Sha256OfFile(const std::filesystem::path& path);

}  // namespace pelmora::test
