#pragma once
#include <cstdint>
#include <string>

namespace pelmora {

// One file of a multiple-PST job or of a batch file.
struct SplitJobEntry {
    std::string SourcePath;
    std::string FileName;
    int32_t Index = 0;  // 1-based position in the job
    bool Selected = false;
    int64_t StartTime = 0;  // seconds since 1970 at local midnight; 0 for a size job
    int64_t EndTime = 0;
    std::string DestinationFolder;
    int32_t State = 2;        // 2 new, 1 last entry of a started job, 3 completion held back
    int64_t SplitSizeGb = 0;  // 0 for a date job
    std::string JobName;
};

}  // namespace pelmora
