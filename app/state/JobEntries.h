#pragma once
// Loading one entry of a multiple-PST job into the active-job fields of the frame, and the job
// folder that a named job's outputs go into. The worker calls these for every entry; the home
// form calls the same ones for a single file.
#include <string>

#include "app/state/MainFrame.h"

namespace pelmora {

// A job name made safe to be one folder name below the destination: path separators, the
// characters Windows refuses, control characters and a "." before another "." become "_", and
// the name is cut to fewer than 249 bytes on a UTF-8 character boundary.
std::string SanitizeJobName(const std::string& name);

// The date entry into the job fields: its times in order, the date filter on, the paths and
// "<destination>/<source name> Split.pst"; "Processing N of M..." in the status line.
void LoadDateJobEntry(CMainFrame& frame, SplitJobEntry& entry, int jobCount);
// The same for a size entry: the size filter on and the size limit in bytes, never more than
// the source's own size.
void LoadSizeJobEntry(CMainFrame& frame, const SplitJobEntry& entry, int jobCount);

// Creates the job folder "<folder of OutputPstPath>/<JobName>" (numbered "<JobName>0",
// "<JobName>1", ... when that exists) and moves OutputPstPath and OutputPstPathBase into it.
// False, with the paths unchanged, when no folder could be made.
bool CreateJobOutputFolder(CMainFrame& frame);

}  // namespace pelmora
