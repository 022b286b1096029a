#pragma once
#include <cstdint>
#include <string>

namespace pelmora {

// What a batch splits by; a batch file stores the number.
enum class BatchSplitKind : int32_t { Date = 1, Size = 2 };

// Where an entry of a job stands; a batch file stores the number.
enum class JobEntryState : int32_t {
    // The last entry of a job that was started.
    LastOfStartedJob = 1,
    New = 2,
    // The job's completion steps are held back.
    CompletionHeldBack = 3,
};

// One file of a multiple-PST job or of a batch file.
struct SplitJobEntry {
    std::string SourcePath;
    std::string FileName;
    int32_t Index = 0;  // 1-based position in the job
    bool Selected = false;
    int64_t StartTime = 0;  // seconds since 1970 at local midnight; 0 for a size job
    int64_t EndTime = 0;
    std::string DestinationFolder;
    JobEntryState State = JobEntryState::New;
    int64_t SplitSizeGb = 0;  // 0 for a date job
    std::string JobName;
};

}  // namespace pelmora
