/*
 * Turns a split job into the frame's Job fields and prepares its output folder. LoadSingleJob
 * fills those fields from one file's choice. LoadDateJobEntry and LoadSizeJobEntry fill them from
 * one job-list entry, both through LoadEntryPaths, which also writes the progress line.
 * CreateJobOutputFolder reads OutputPstPath and JobName, makes a new folder for the job and adds
 * it to MadeJobFolders; RemoveEmptyJobFolders later empties that list. The two Collect routines
 * rebuild their file lists from the whole job list.
 */
#include "state/JobEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/LocalMidnight.h"
#include "platform/RegularFile.h"
#include "platform/UniqueFd.h"
#include "state/NamedStrings.h"
#include "state/SystemErrors.h"
#include "state/UiPort.h"

namespace pelmora {
namespace {

constexpr std::string_view kRefusedCharacters = "\\/:?*\"<>|";
constexpr std::size_t kLongestFolderName = 248;
// Numbers 0 to 999 after the name: a destination holding that many jobs of one name is full.
constexpr int kNumberedFolderTries = 1000;
constexpr const char* kSplitWord = "Split";

// An empty folder becomes "./", and a slash is added only when missing, so "out" and "out/" both
// give "out/".
std::string WithSeparator(std::string folder) {
    if (folder.empty()) folder = ".";
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Fields that date and size entries both set.
void LoadEntryPaths(CMainFrame& frame, const SplitJobEntry& entry, int jobCount) {
    frame.Job.ItemFilterActive = true;
    frame.Job.DateInLastMonths = false;
    // All three source paths take the entry's file, so the scan, the job and the split read the
    // same PST.
    frame.Job.SourcePstPath = frame.Job.JobSourcePath = frame.Job.ScanPstPath = entry.SourcePath;
    frame.Job.JobName = entry.JobName;
    frame.Job.DestinationFolder = entry.DestinationFolder;
    // Destination "out" with source "/m/mail.pst" gives "out/mail Split.pst".
    frame.Job.OutputPstPathBase = SplitOutputPath(entry.DestinationFolder, entry.SourcePath);
    frame.Ui.SetControlText(FormControl::StatusLine,
                            UiText(frame.Ui, sid::ProcessingEntry,
                                   {std::to_string(entry.Index), std::to_string(jobCount)}));
}

}  // namespace

std::time_t MonthsBackDate(int months, std::time_t now) {
    const CalendarDay today = LocalDayOf(now);
    // Counts months from year 0 so that going back crosses years. For example, months = 2 on the
    // 15th of January gives (Year-1)*12 + 10, which is day 15 of month 11 of the year before.
    const int total = today.Year * 12 + (today.Month - 1) - months;
    CalendarDay back{total / 12, total % 12 + 1, today.Day};
    back.Day = std::min(back.Day, DaysInMonth(back.Year, back.Month));
    return LocalMidnight(back);
}

void LoadSingleJob(CMainFrame& frame, const SingleSplitChoice& choice, bool scanPass,
                   std::time_t now) {
    JobSettings& job = frame.Job;
    const SplitMode mode = choice.Mode;
    job.Mode = mode;
    job.ItemFilterActive = true;
    if (mode == SplitMode::Date) {
        job.DateInLastMonths = choice.InLastMonths;
        job.DateBetween = !choice.InLastMonths;
    } else if (mode == SplitMode::Size) {
        job.SourceSizeBytes = choice.SourceSizeBytes;
        job.SplitSizeBytes = choice.SplitSizeBytes;
    } else if (mode == SplitMode::MailId) {
        job.SelectedMailIds = choice.MailIds;
    } else if (mode == SplitMode::Folders && !scanPass && choice.FolderTreeShown) {
        job.UseFolderSelection = true;
    }
    if (mode == SplitMode::Date || mode == SplitMode::MailId) {
        // For MailId this follows the DateInLastMonths already in the job, since only the Date
        // branch sets it here.
        job.DateRangeStart =
            job.DateInLastMonths ? MonthsBackDate(choice.MonthCount, now) : choice.StartDate;
        // "In last" months run up to the day the split starts on, wherever the window's
        // fields were last set.
        job.DateRangeEnd = job.DateInLastMonths ? LocalMidnight(LocalDayOf(now)) : choice.EndDate;
    }
    const bool writes = mode == SplitMode::Date || mode == SplitMode::Size;
    frame.Run.SplitRun = writes;
    // Only Date and Size write output. A scan pass for any other mode clears FolderTreeReady
    // before the scan.
    if (!writes && scanPass) frame.Scan.FolderTreeReady = false;
}

std::optional<std::string> SanitizeFolderName(const std::string& name) {
    std::string safe = name;
    if (safe.size() > kLongestFolderName) {
        std::size_t cut = kLongestFolderName;
        // Back up over continuation bytes so that no character is cut in half.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const auto c = static_cast<unsigned char>(safe[i]);
        const bool refused = kRefusedCharacters.find(safe[i]) != std::string_view::npos ||
                             c < 0x20 || c == 0x7F ||
                             (safe[i] == '.' && i + 1 < safe.size() && safe[i + 1] == '.');
        if (refused) safe[i] = '_';
    }
    // "." alone would name the destination itself.
    if (safe == ".") safe = "_";
    // Only an empty name, or one made only of continuation bytes past the cut, reaches this point.
    if (safe.empty()) return std::nullopt;
    return safe;
}

std::string SplitOutputPath(const std::string& destination, const std::string& sourcePath) {
    return WithSeparator(destination) + std::filesystem::path(sourcePath).stem().string() + " " +
           kSplitWord + ".pst";
}

std::optional<int64_t> SourceFileLength(const std::string& path) {
    const UniqueFd file = OpenRegularFileForRead(path);
    struct stat info {};
    // The length comes from fstat on the opened descriptor. A failed open or fstat both give none.
    if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0) return std::nullopt;
    return static_cast<int64_t>(info.st_size);
}

bool CreateJobOutputFolder(CMainFrame& frame, std::string* why) {
    const std::size_t slash = frame.Job.OutputPstPath.rfind('/');
    // A path with no slash is taken as a file in "./", and the whole path is its file name.
    const std::string folder = slash == std::string::npos
                                   ? std::string("./")
                                   : frame.Job.OutputPstPath.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? frame.Job.OutputPstPath
                                                        : frame.Job.OutputPstPath.substr(slash + 1);
    const auto fail = [why](const std::string& what) {
        if (why != nullptr) *why = what;
        return false;
    };
    // The name must already be its own sanitized form: "a/b" sanitizes to "a_b" and is refused. A
    // name that sanitizes to none also compares unequal and is refused.
    if (frame.Job.JobName.empty() || SanitizeFolderName(frame.Job.JobName) != frame.Job.JobName) {
        return fail(UiText(frame.Ui, sid::JobFolderNameInvalid, {folder + frame.Job.JobName}));
    }
    // mkdir fails on anything already there, so a job never writes into an existing folder.
    std::string made = folder + frame.Job.JobName;
    // Names tried are JobName, then JobName0 to JobName999. When JobName999 also exists, n is 1000
    // and the call fails, after 1001 attempts.
    for (int n = 0; ::mkdir(made.c_str(), 0755) != 0; ++n) {
        // Only a taken name is worth another number; anything else fails the same way again.
        if (errno != EEXIST) return fail(made + ": " + SystemErrorText(frame.Ui, errno));
        if (n == kNumberedFolderTries) return fail(made + ": " + SystemErrorText(frame.Ui, EEXIST));
        made = folder + frame.Job.JobName + std::to_string(n);
    }
    // The file keeps its name inside the new folder, and the base path becomes the same full path.
    frame.Job.OutputPstPath = made + "/" + file;
    frame.Job.OutputPstPathBase = frame.Job.OutputPstPath;
    frame.Job.MadeJobFolders.push_back(made);
    return true;
}

void RemoveEmptyJobFolders(CMainFrame& frame) {
    // rmdir removes only an empty folder, so nothing in it can be lost, even to a file put
    // there since the check.
    for (const std::string& folder : frame.Job.MadeJobFolders) ::rmdir(folder.c_str());
    frame.Job.MadeJobFolders.clear();
}

void CollectUndersizedEntries(CMainFrame& frame) {
    frame.Files.UndersizedFiles.clear();
    for (const SplitJobEntry& entry : frame.Job.JobList) {
        // The shift turns gigabytes into bytes (1 gives 1073741824). A source that does not open
        // counts as 0, so it is listed whenever its split size is positive.
        if (SourceFileLength(entry.SourcePath).value_or(0) < (entry.SplitSizeGb << 30)) {
            frame.Files.UndersizedFiles.push_back(entry.SourcePath);
        }
    }
}

void CollectReversedDateEntries(CMainFrame& frame) {
    frame.Files.ReversedDateFiles.clear();
    for (const SplitJobEntry& entry : frame.Job.JobList) {
        if (entry.EndTime < entry.StartTime)
            frame.Files.ReversedDateFiles.push_back(entry.SourcePath);
    }
}

void LoadDateJobEntry(CMainFrame& frame, SplitJobEntry& entry, int jobCount) {
    // The swap writes into the entry itself, so later reads of this entry see its times in order.
    if (entry.EndTime < entry.StartTime) std::swap(entry.StartTime, entry.EndTime);
    frame.Job.Mode = SplitMode::Date;
    frame.Job.DateBetween = true;
    frame.Job.DateRangeStart = entry.StartTime;
    frame.Job.DateRangeEnd = entry.EndTime;
    LoadEntryPaths(frame, entry, jobCount);
}

void LoadSizeJobEntry(CMainFrame& frame, const SplitJobEntry& entry, int jobCount) {
    frame.Job.Mode = SplitMode::Size;
    frame.Job.DateBetween = false;
    frame.Job.DateRangeStart = entry.StartTime;
    frame.Job.DateRangeEnd = entry.EndTime;
    LoadEntryPaths(frame, entry, jobCount);
    // A source that does not open gets its own limit; the entry then fails at its detection.
    const std::optional<int64_t> length = SourceFileLength(entry.SourcePath);
    frame.Job.SourceSizeBytes = length.value_or(0);
    frame.Job.SplitSizeBytes = entry.SplitSizeGb << 30;
    // Example: a 2 GB limit on a 1.5 GB source becomes 1.5 GB. A source that does not open keeps
    // the full limit with SourceSizeBytes 0.
    if (length && frame.Job.SplitSizeBytes > *length) frame.Job.SplitSizeBytes = *length;
}

}  // namespace pelmora
