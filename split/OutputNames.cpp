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
    frame.DestinationFolder = destinationFolder.empty() ? "." : destinationFolder;
    if (frame.DestinationFolder.back() != '/') frame.DestinationFolder += '/';
    frame.OutputPstPath = SplitOutputPath(frame.DestinationFolder, frame.JobSourcePath);
    frame.OutputPstPathBase = frame.OutputPstPath;
    if (!frame.JobName.empty()) {
        frame.JobName = SanitizeFolderName(frame.JobName).value_or("_");
        // Without its job folder the entry's outputs go into the destination itself (their
        // names are never reused); the log says why.
        if (std::string why; !CreateJobOutputFolder(frame, &why)) {
            frame.Ui.AppendLogText("\r\n " + UiText(frame.Ui, sid::JobFolderNotCreated, {why}) +
                                   "\r\n");
        }
        frame.SplitRun = 1;
    }
    return frame.OutputPstPath;
}

}  // namespace pelmora
