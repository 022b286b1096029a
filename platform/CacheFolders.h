#pragma once
// Per-user folders for scratch files: $XDG_CACHE_HOME (or ~/.cache) followed by "pelmora".
// Nothing is ever written beside the program itself.
#include <filesystem>
#include <optional>

namespace pelmora {

// The program's cache folder, "<cache>/pelmora"; not created here.
std::filesystem::path UserCacheFolder();

// "<cache>/pelmora/index", created (owner-only) when missing; nullopt when it cannot be made.
std::optional<std::filesystem::path> EnsureIndexCacheFolder();

}  // namespace pelmora
