#pragma once
// One split job's names and folder, the entries of a multiple-PST job that a Split refuses,
// and the loading of one entry into the active-job fields of the frame. The worker loads
// entries; the home form names jobs and makes their folders; both use these same routines.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "state/MainFrame.h"

namespace pelmora {

// A job name made safe as one folder name below the destination: path separators, the
// characters Windows refuses, control characters and a "." before another "." become "_",
// and a name of 249 bytes or more is cut to 248 bytes or fewer on a UTF-8 character boundary
// (room for the numbers a taken name gets). None when nothing is left.
std::optional<std::string> SanitizeFolderName(const std::string& name);

// "<destination>/<source name without its extension> Split.pst".
std::string SplitOutputPath(const std::string& destination, const std::string& sourcePath);

// The length of a source file that opens for reading; none otherwise.
std::optional<int64_t> SourceFileLength(const std::string& path);

// Creates the job folder "<folder of OutputPstPath>/<JobName>", or "<JobName>0",
// "<JobName>1" ... while those exist, and moves OutputPstPath and OutputPstPathBase into it.
// Only a taken name is tried again, and only so often; any other failure ends at once. On
// failure the paths stay as they were, false is returned and why (the folder and the system's
// reason) is left in *why. A JobName that is not a safe folder name is refused. The folder
// made is added to MadeJobFolders.
bool CreateJobOutputFolder(CMainFrame& frame, std::string* why = nullptr);

// Removes each folder of MadeJobFolders that holds nothing (a run that ended before its first
// output, stopped or failed, leaves no empty folder behind) and empties the list. A folder that
// holds anything, whoever put it there, stays.
void RemoveEmptyJobFolders(CMainFrame& frame);

// The entries of the job list that a Split of several files refuses, in job order: a size
// job's sources smaller than their split size (a source that does not open counts as empty),
// and a date job's entries whose end lies before their start.
void CollectUndersizedEntries(CMainFrame& frame);
void CollectReversedDateEntries(CMainFrame& frame);

// Local midnight of the day count months before the local day of now; a day the month lacks
// is its last (31 March minus one month is 28 February).
std::time_t MonthsBackDate(int months, std::time_t now);

// A split of one file as the user set it up: the option and what goes with it.
struct SingleSplitChoice {
    SplitMode Mode = SplitMode::None;
    // By date: the last MonthCount months up to the day of the split, or StartDate to EndDate
    // (local midnights).
    bool InLastMonths = true;
    int MonthCount = 1;
    std::time_t StartDate = 0;
    std::time_t EndDate = 0;
    // By size.
    int64_t SplitSizeBytes = 0;
    int64_t SourceSizeBytes = 0;
    // By mail ID: the ticked addresses of the scanned list.
    std::vector<std::string> MailIds;
    // Chosen folders: the scan's tree is there, its ticks copied into the frame.
    bool FolderTreeShown = false;
};

// The choice into the job fields of the frame: the option's flags, the item filter the writers
// apply, the date range, the size limit, the ticked addresses and whether the walk reads the
// folder ticks. scanPass: the run that only scans the file for the user's choice; now: the
// moment the split starts, whose local day ends an "In last" range. The Split command and the
// headless harness both set up a single-file job through this one routine.
void LoadSingleJob(CMainFrame& frame, const SingleSplitChoice& choice, bool scanPass,
                   std::time_t now);

// The date entry into the job fields: its times in order, the date filter on and every other
// option off, the paths and "<destination>/<source name> Split.pst"; "Processing N of M..."
// in the status line.
void LoadDateJobEntry(CMainFrame& frame, SplitJobEntry& entry, int jobCount);
// The same for a size entry: the size filter on and the size limit in bytes, never more than
// the source's own size.
void LoadSizeJobEntry(CMainFrame& frame, const SplitJobEntry& entry, int jobCount);

}  // namespace pelmora
