#pragma once
// Names of a split's output files.
#include <string>

namespace pelmora {

struct CMainFrame;
class UiPort;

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
// a finished output and two runs writing into one folder never meet:
// "<folder>/.<name>.<pid>.partial-pst". The run holds it (platform/HeldPaths.h) while it writes
// and records it in its folder (platform/MadeFiles.h), so that once the run is gone its
// cleanup removes what it left, and never a file of that name that it did not make.
std::string PartialOutputPath(const std::string& outputPath);
// Why no file can be made beside outputPath, the system's reason in the port's language
// ("Read-only file system", "Not a directory", ...); empty when its folder takes new files and the
// cause lies elsewhere.
std::string OutputFolderProblem(UiPort& ui, const std::string& outputPath);

}  // namespace pelmora
