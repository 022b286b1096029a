#pragma once
// One split job's names and folder, the entries of a multiple-PST job that a Split refuses,
// and the loading of one entry into the active-job fields of the frame. The worker loads
// entries; the home form names jobs and makes their folders; both use these same routines.
#include <cstdint>
#include <optional>
#include <string>

#include "app/state/MainFrame.h"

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
// reason) is left in *why. A JobName that is not a safe folder name is refused.
bool CreateJobOutputFolder(CMainFrame& frame, std::string* why = nullptr);

// The entries of the job list that a Split of several files refuses, in job order: a size
// job's sources smaller than their split size (a source that does not open counts as empty),
// and a date job's entries whose end lies before their start.
void CollectUndersizedEntries(CMainFrame& frame);
void CollectReversedDateEntries(CMainFrame& frame);

// The date entry into the job fields: its times in order, the date filter on and every other
// option off, the paths and "<destination>/<source name> Split.pst"; "Processing N of M..."
// in the status line.
void LoadDateJobEntry(CMainFrame& frame, SplitJobEntry& entry, int jobCount);
// The same for a size entry: the size filter on and the size limit in bytes, never more than
// the source's own size.
void LoadSizeJobEntry(CMainFrame& frame, const SplitJobEntry& entry, int jobCount);

}  // namespace pelmora
