#include "split/OutputNames.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/HeldPaths.h"
#include "state/JobEntries.h"
#include "state/MainFrame.h"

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

// Whether a file name is one PartialOutputPath gives: ".<name>.<pid>.partial-pst".
bool IsPartialOutputName(const std::string& name) {
    if (name.size() <= kPartialSuffix.size() + 2 || name.front() != '.' ||
        !name.ends_with(kPartialSuffix)) {
        return false;
    }
    const std::string rest = name.substr(0, name.size() - kPartialSuffix.size());
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return false;
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str() + dot + 1, &end, 10);
    return *end == '\0' && pid > 0;
}

}  // namespace

std::string PartialOutputPath(const std::string& outputPath) {
    const std::filesystem::path path(outputPath);
    const std::string name = path.filename().string().substr(0, kPartialNameBytes);
    return (path.parent_path() /
            ("." + name + "." + std::to_string(::getpid()) + std::string(kPartialSuffix)))
        .string();
}

int RemoveStalePartialOutputs(const std::string& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        // The run writing one holds it, whatever process (this one too) that is.
        if (!IsPartialOutputName(it->path().filename().string())) continue;
        if (RemoveUnheldPath(it->path(), HeldKind::File)) ++removed;
    }
    return removed;
}

std::string OutputFolderProblem(const std::string& outputPath) {
    const std::string folder = std::filesystem::path(outputPath).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0) return {};
    return std::strerror(errno);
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
