#include "split/OutputNames.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "state/JobEntries.h"
#include "state/MainFrame.h"
#include "state/SystemErrors.h"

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

namespace {

constexpr std::string_view kPartialSuffix = ".partial-pst";
// Of the output's name, a partial name keeps at most this many bytes, so that the process id
// and the suffix still fit in a file name of 255 bytes.
constexpr std::size_t kPartialNameBytes = 200;

}  // namespace

std::string PartialOutputPath(const std::string& outputPath) {
    const std::filesystem::path path(outputPath);
    const std::string name = path.filename().string().substr(0, kPartialNameBytes);
    return (path.parent_path() /
            ("." + name + "." + std::to_string(::getpid()) + std::string(kPartialSuffix)))
        .string();
}

std::string OutputFolderProblem(UiPort& ui, const std::string& outputPath) {
    const std::string folder = std::filesystem::path(outputPath).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0) return {};
    return SystemErrorText(ui, errno);
}

std::string BuildSplitOutputName(CMainFrame& frame, const std::string& destinationFolder) {
    frame.Job.DestinationFolder = destinationFolder.empty() ? "." : destinationFolder;
    if (frame.Job.DestinationFolder.back() != '/') frame.Job.DestinationFolder += '/';
    frame.Job.OutputPstPath = SplitOutputPath(frame.Job.DestinationFolder, frame.Job.JobSourcePath);
    frame.Job.OutputPstPathBase = frame.Job.OutputPstPath;
    if (!frame.Job.JobName.empty()) {
        frame.Job.JobName = SanitizeFolderName(frame.Job.JobName).value_or("_");
        // Without its job folder the entry's outputs go into the destination itself (their
        // names are never reused); the log says why.
        if (std::string why; !CreateJobOutputFolder(frame, &why)) {
            frame.Ui.AppendLogText("\r\n " + UiText(frame.Ui, sid::JobFolderNotCreated, {why}) +
                                   "\r\n");
        }
        frame.Run.SplitRun = true;
    }
    return frame.Job.OutputPstPath;
}

}  // namespace pelmora
