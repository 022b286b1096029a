#pragma once
// The scratch folders of one run of the program or of the harness: "<cache>/pelmora/run-XXXXXX"
// (owner-only) with "index" (the scan databases) and "split-temp" (the writers' temporary
// files) inside, and the record of the files the run makes elsewhere (MadeFiles.h); made at
// start and removed with everything in them at the end. The run holds its folder (HeldPaths.h)
// while it lives, so that another run, even one beside it, removes only the folders of runs
// that are gone, with the files they recorded. Never a fixed shared name, never beside the
// program.
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/UniqueFd.h"

namespace pelmora {

struct RunFolders {
    std::string Root;
    std::string Index;
    std::string SplitTemp;
    std::string MadeFiles;
    // The lock on Root, shared by the copies of this record and released with the last.
    std::shared_ptr<const UniqueFd> Hold;

    // Makes the three folders under cacheRoot (an absolute path); nothing when they cannot be
    // made, with the system's reason in *error when given.
    static std::optional<RunFolders> Create(const std::string& cacheRoot,
                                            std::error_code* error = nullptr);
    // Removes Root with its contents; false when something stayed.
    bool Remove() const;
    // Removes the run folders under cacheRoot that no run holds (a run that crashed or was
    // killed left them), each with the files its record lists that no process holds, and
    // returns how many folders went.
    static int RemoveLeftOvers(const std::string& cacheRoot);
};

}  // namespace pelmora
