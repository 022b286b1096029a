#pragma once
// The scratch folders of one running program: "<cache>/pelmora/run-XXXXXX" (owner-only) with
// "index" (the scan databases) and "split-temp" (the writers' temporary files) inside; made at
// start and removed with everything in them at exit. Never a fixed shared name, never beside
// the program.
#include <optional>
#include <string>

namespace pelmora {

struct RunFolders {
    std::string Root;
    std::string Index;
    std::string SplitTemp;

    // Makes the three folders under cacheRoot; nothing when they cannot be made.
    static std::optional<RunFolders> Create(const std::string& cacheRoot);
    // Removes Root with its contents; false when something stayed.
    bool Remove() const;
    // Removes the run folders a crashed run left under cacheRoot. Only for the one running
    // instance of the user, which holds the single-instance lock, so none of them is in use.
    static void RemoveLeftOvers(const std::string& cacheRoot);
};

}  // namespace pelmora
