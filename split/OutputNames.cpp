#include "split/OutputNames.h"

#include <strings.h>

#include "app/state/JobEntries.h"
#include "app/state/MainFrame.h"

namespace pelmora {

std::string OutputStemOf(const std::string& path) {
    constexpr std::size_t kExtension = 4;
    if (path.size() >= kExtension &&
        ::strcasecmp(path.c_str() + path.size() - kExtension, ".pst") == 0) {
        return path.substr(0, path.size() - kExtension);
    }
    return path;
}

std::string NumberedOutputPath(const std::string& stem, int n) {
    return n == 0 ? stem + ".pst" : stem + std::to_string(n) + ".pst";
}

std::string BuildSplitOutputName(CMainFrame& frame, const std::string& destinationFolder) {
    const std::size_t slash = frame.JobSourcePath.rfind('/');
    const std::string fileName =
        slash == std::string::npos ? frame.JobSourcePath : frame.JobSourcePath.substr(slash + 1);
    frame.DestinationFolder = destinationFolder.empty() ? "." : destinationFolder;
    if (frame.DestinationFolder.back() != '/') frame.DestinationFolder += '/';
    frame.OutputPstPath = frame.DestinationFolder + OutputStemOf(fileName) + " Split.pst";
    frame.OutputPstPathBase = frame.OutputPstPath;
    if (!frame.JobName.empty()) {
        frame.JobName = SanitizeJobName(frame.JobName);
        CreateJobOutputFolder(frame);
        frame.SplitRun = 1;
    }
    return frame.OutputPstPath;
}

}  // namespace pelmora
