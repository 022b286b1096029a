/*
 * Prepares each split job's output: job names made safe as folder names, one date or size entry
 * loaded into the frame's active-job fields, and a fresh job folder. LoadDateJobEntry and
 * LoadSizeJobEntry each set their own filter flags, then share LoadEntryPaths for the paths and
 * the status line. CreateJobOutputFolder reads JobName and OutputPstPath and moves the output path
 * into the folder it makes.
 */
#include "app/state/JobEntries.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace pelmora {
namespace {

constexpr std::string_view kRefusedCharacters = "\\/:?*\"<>|";
constexpr std::size_t kLongestJobName = 248;
constexpr int kJobFolderAttempts = 1000;
constexpr const char* kSplitWord = "Split";

std::string FileStem(const std::string& path) {
    // stem() drops the folders and the last extension: "/data/Box.pst" gives "Box".
    return std::filesystem::path(path).stem().string();
}

std::string WithSeparator(std::string folder) {
    // An empty destination means the current folder, so "" becomes "./".
    if (folder.empty()) folder = ".";
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Fields that date and size entries both set.
void LoadEntryPaths(CMainFrame& frame, const SplitJobEntry& entry, int jobCount) {
    frame.SourcePstPath = frame.JobSourcePath = frame.ScanPstPath = entry.SourcePath;
    frame.JobName = entry.JobName;
    frame.DestinationFolder = entry.DestinationFolder;
    // For "/out" and "/data/Box.pst" this gives "/out/Box Split.pst".
    frame.OutputPstPathBase = WithSeparator(entry.DestinationFolder) + FileStem(entry.SourcePath) +
                              " " + kSplitWord + ".pst";
    frame.Ui.SetControlText(FormControl::StatusLine, "Processing " + std::to_string(entry.Index) +
                                                         " of " + std::to_string(jobCount) + "...");
}

}  // namespace

std::string SanitizeJobName(const std::string& name) {
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool refused = kRefusedCharacters.find(name[i]) != std::string_view::npos ||
                             c < 0x20 || c == 0x7F ||
                             (name[i] == '.' && i + 1 < name.size() && name[i + 1] == '.');
        safe += refused ? '_' : name[i];
    }
    if (safe.size() > kLongestJobName) {
        std::size_t cut = kLongestJobName;
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    // "." alone would name the destination itself.
    if (safe == ".") safe = "_";
    return safe;
}

void LoadDateJobEntry(CMainFrame& frame, SplitJobEntry& entry, int jobCount) {
    // The times are swapped in the entry itself, so the caller's entry keeps them in order too.
    if (entry.EndTime < entry.StartTime) std::swap(entry.StartTime, entry.EndTime);
    frame.ItemFilterActive = 1;
    frame.DateSplit = 1;
    frame.DateInLastMonths = 0;
    frame.DateBetween = 1;
    frame.DateRangeStart = entry.StartTime;
    frame.DateRangeEnd = entry.EndTime;
    frame.MailIdSplit = 0;
    frame.SizeSplit = 0;
    LoadEntryPaths(frame, entry, jobCount);
}

void LoadSizeJobEntry(CMainFrame& frame, const SplitJobEntry& entry, int jobCount) {
    frame.ItemFilterActive = 1;
    frame.SizeSplit = 1;
    frame.DateSplit = 0;
    frame.DateInLastMonths = 0;
    frame.DateBetween = 0;
    frame.MailIdSplit = 0;
    LoadEntryPaths(frame, entry, jobCount);
    std::error_code error;
    const auto size = std::filesystem::file_size(entry.SourcePath, error);
    frame.SourceSizeBytes = error ? 0 : static_cast<int64_t>(size);
    // Turns GB into bytes by a shift of 30.
    frame.SplitSizeBytes = entry.SplitSizeGb << 30;
    // A source whose size could not be read keeps SourceSizeBytes at 0 and leaves its limit
    // unclamped.
    if (!error && frame.SplitSizeBytes > frame.SourceSizeBytes) {
        frame.SplitSizeBytes = frame.SourceSizeBytes;
    }
}

bool CreateJobOutputFolder(CMainFrame& frame) {
    const std::string name = SanitizeJobName(frame.JobName);
    // An empty job name makes no folder.
    if (name.empty()) return false;
    const std::size_t slash = frame.OutputPstPath.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string("./") : frame.OutputPstPath.substr(0, slash + 1);
    const std::string file =
        slash == std::string::npos ? frame.OutputPstPath : frame.OutputPstPath.substr(slash + 1);
    // mkdir fails on anything already there, so a job never writes into an existing folder.
    std::string made = folder + name;
    bool created = ::mkdir(made.c_str(), 0755) == 0;
    // Only a taken name is worth another number; anything else fails the same way again.
    for (int n = 0; !created && errno == EEXIST && n < kJobFolderAttempts; ++n) {
        made = folder + name + std::to_string(n);
        created = ::mkdir(made.c_str(), 0755) == 0;
    }
    // On failure OutputPstPath and OutputPstPathBase are left as they were.
    if (!created) return false;
    frame.OutputPstPath = made + "/" + file;
    frame.OutputPstPathBase = frame.OutputPstPath;
    return true;
}

}  // namespace pelmora
