#pragma once
// Per-user folders for scratch files: $XDG_CACHE_HOME (or ~/.cache) followed by "pelmora".
// Nothing is ever written beside the program itself.
#include <filesystem>
#include <optional>
#include <string>

namespace pelmora {

// The program's cache folder, "<cache>/pelmora"; not created here.
std::filesystem::path UserCacheFolder();

// "<cache>/pelmora/index", created (owner-only) when missing; nullopt when it cannot be made.
std::optional<std::filesystem::path> EnsureIndexCacheFolder();

// An unnamed file in the program's cache folder (made owner-only when missing), for scratch
// bytes that no other process reads: it is gone once closed, even after a crash. -1 when none
// can be made.
int OpenUnnamedCacheFile();

}  // namespace pelmora
