#pragma once
// Names of a split's output files.
#include <string>

namespace pelmora {

struct CMainFrame;

// Composes "<destination>/<source name> Split.pst" into JobSettings::OutputPstPath and
// JobSettings::OutputPstPathBase from JobSettings::JobSourcePath and the destination; with a job
// name, the name is sanitised, the job folder is created below the destination and the paths
// move into it. Returns the output path.
std::string BuildSplitOutputName(CMainFrame& frame, const std::string& destinationFolder);

// The path of output number n of a run whose first output is stem + ".pst": stem + ".pst",
// then stem + "1.pst", stem + "2.pst", ...
std::string NumberedOutputPath(const std::string& stem, int n);
// A path without its ".pst" (any letter case); other paths are kept whole.
std::string OutputStemOf(const std::string& path);

// The name an output is written under until it is closed: hidden, beside the output's own
// name, and carrying the writing process's id, so that nothing unfinished ever has the name of
// a finished output and a later split can tell a left-over from a file still being written:
// "<folder>/.<name>.<pid>.partial-pst".
std::string PartialOutputPath(const std::string& outputPath);
// Removes the partial outputs in folder that processes no longer running left behind (a run
// that was killed); the files of live processes are kept. Returns how many were removed.
int RemoveStalePartialOutputs(const std::string& folder);

}  // namespace pelmora
