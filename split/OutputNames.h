#pragma once
// Names of a split's output files.
#include <string>

namespace pelmora {

struct CMainFrame;

// Composes "<destination>/<source name> Split.pst" into CMainFrame::OutputPstPath and
// CMainFrame::OutputPstPathBase from CMainFrame::JobSourcePath and the destination; with a job
// name, the name is sanitised, the job folder is created below the destination and the paths
// move into it. Returns the output path.
std::string BuildSplitOutputName(CMainFrame& frame, const std::string& destinationFolder);

// The path of output number n of a run whose first output is stem + ".pst": stem + ".pst",
// then stem + "1.pst", stem + "2.pst", ...
std::string NumberedOutputPath(const std::string& stem, int n);
// A path without its ".pst" (any letter case); other paths are kept whole.
std::string OutputStemOf(const std::string& path);

}  // namespace pelmora
