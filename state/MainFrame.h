#pragma once
// The application-wide state of the program, in one record per kind of state, each with one
// writer: the job the user set up (JobSettings), the control of the run in progress
// (RunControl), what the detection and the scan found (ScanResults) and the form's file list
// and batch (FileListState). The GUI's main window owns one frame; the harness and the tests
// own one of their own.
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/FileLayout.h"
#include "platform/CodePage.h"
#include "state/FolderTreeItem.h"
#include "state/PauseGate.h"
#include "state/SplitJobEntry.h"
#include "state/UiPort.h"

namespace pelmora {

class NamedPropMap;
class RdoSessionDispatch;
class ScanIndexDb;

// How the job splits. The numbers are the options' own (the form's radio buttons and the
// batch files count them so).
enum class SplitMode : int32_t { None = 0, Date = 1, Size = 2, MailId = 3, Folders = 4 };

// The job as the user set it up. Written on the user-interface thread by the home form and
// the batch commands before a run starts, and by the worker's job loop as it loads each entry
// of a job of several files (JobEntries.h); the engine only reads it.
struct JobSettings {
    // Several files form one job, each split by date or by size (Mode).
    bool MultiPstMode = false;
    SplitMode Mode = SplitMode::None;
    // The date range: a number of months back from today, or two dates; the inclusive
    // bounds are local midnights in seconds since 1970.
    bool DateInLastMonths = false;
    bool DateBetween = false;
    int64_t DateRangeStart = 0;
    int64_t DateRangeEnd = 0;
    // The lower-cased mail IDs the user ticked (see CMainFrame::MatchesSelectedMailIds).
    std::vector<std::string> SelectedMailIds;
    int64_t SplitSizeBytes = 0;
    int64_t SourceSizeBytes = 0;
    // While set, the item writers count source items and apply the job's filters.
    bool ItemFilterActive = false;
    // Only folders whose own items the user chose in the folder tree are split: FolderTicks
    // holds each shown folder's tick by folder id, copied from the tree before a split starts;
    // a folder without one is not split.
    bool UseFolderSelection = false;
    std::map<uint64_t, TickState> FolderTicks;
    // The walks also write items whose data block was found in free space.
    static constexpr bool IncludeDeletedItems = true;

    // The source and the output.
    std::string SelectedPstPath;
    std::string SourcePstPath;
    std::string ScanPstPath;
    std::string JobSourcePath;
    std::string SourceBaseName;
    std::string DestinationFolder;
    std::string JobName;
    std::string OutputPstPath;
    // The path the output-store openers number from; the split keeps it at its open output.
    std::string OutputPstPathBase;
    // The job folders made for this run (CreateJobOutputFolder): one that still holds nothing
    // when the run ends is removed then (RemoveEmptyJobFolders).
    std::vector<std::string> MadeJobFolders;

    // The entries of a job of several files.
    std::list<SplitJobEntry> JobList;
    int32_t JobCount = 0;
};

// The run in progress. The user-interface thread starts a run (Busy, ScanMode, SplitRun) and
// asks it to stop (CancelRequested, StopRequested, RunEnded, the gate); the worker polls those
// and clears Busy at its end. The flags are atomic: both threads touch them while a run is
// active. The results are appended by the run and read by the window once it has ended.
struct RunControl {
    std::atomic<bool> Busy{false};
    std::atomic<bool> ScanMode{false};
    std::atomic<bool> SplitRun{false};
    std::atomic<bool> RunEnded{false};
    std::atomic<bool> CancelRequested{false};
    std::atomic<bool> StopRequested{false};
    // Closed by the user-interface thread while it asks whether to stop; workers pass it at
    // their poll points (every call through the GUI's UiPort passes it too).
    PauseGate RunGate;
    // A worker's poll point: waits at the gate while the user is asked whether to stop, then
    // reads the answer.
    bool PollStop() {
        RunGate.Pass();
        return StopRequested;
    }

    // Results: the log report, the files of a job of several files that failed (not a PST,
    // not scanned, a split that did not complete, or a record the loaded batch set aside) with
    // why each failed and the string id of that reason, in the same order, and the answer of
    // the last message box (see ShowMessageDialog).
    std::string LogText;
    std::vector<std::string> FailedFiles;
    std::vector<std::string> FailedReasons;
    std::vector<int> FailedReasonIds;
    int32_t MessageBoxResult = -1;
};

// What the detection and the scan of the source found. Written by the worker's detection and
// scan stages; the user-interface thread only resets it between runs and marks what it shows.
struct ScanResults {
    std::string LastScannedPath;
    bool Uses4kPages = false;
    pelmora::PstFormat PstFormat = pelmora::PstFormat::NotPst;
    // The detection found the layout partly through the header's node B-tree: the next scan
    // checks it against every window of the file and scans again when it differs.
    bool LayoutToConfirm = false;
    uint8_t CryptMethod = 0;  // 0 none, 1 permutative, 2 cyclic
    bool ScanFoundData = false;
    // The scratch index of the last scan; made on first use (ScanIndexOf in scan/ScanIndexDb.h).
    std::shared_ptr<ScanIndexDb> ScanIndex;
    std::string IndexFileName;
    std::string IndexPath;
    std::shared_ptr<const pelmora::NamedPropMap> NamedPropMap;
    std::map<std::string, std::string> ScannedMailIds;  // lower-cased address -> address
    // The folder tree of the last scan: its root item and each folder's record by folder id.
    TreeItemHandle TreeRootItem = 0;
    std::map<uint64_t, FolderTreeItemRecord> TreeItemMap;
    // The tree and the mail-ID list are shown for the user's choice.
    std::atomic<bool> FolderTreeReady{false};
    bool MailIdListReady = false;
};

// The file a batch was chosen from, numbered as the batch dialog answers.
enum class BatchSourceKind : int32_t { None = -1, BatchFile = 1, TextInput = 2 };

// The home form's file list and the batch file behind it; written by the form and the batch
// commands on the user-interface thread.
struct FileListState {
    // The listed files by canonical path, with their size in bytes: a path listed once is
    // refused when added again (an exact compare: A.pst and a.pst are two files).
    std::map<std::string, int64_t> AddedFileMap;
    std::vector<std::string> DuplicateFiles;
    std::vector<std::string> CheckedFileTexts;
    std::vector<std::string> UndersizedFiles;
    std::vector<std::string> ReversedDateFiles;
    bool BatchLoaded = false;
    BatchSourceKind BatchFileKind = BatchSourceKind::None;
    std::string BatchFilePath;
    std::string BatchSavePath;
    std::optional<BatchSplitKind> LoadedBatchSplitKind;
    bool GridMatchesChecks = true;
    int32_t CheckChangeCount = 0;
    bool JobsFromCheckedFiles = false;
    // The records of the loaded batch that name no file the grid can show (missing, not a
    // regular file, not a PST), each with why: named when the batch loads and again at the
    // end of its job.
    struct SetAsideRecord {
        std::string Path;
        int ReasonId = 0;
        std::string Reason{};
    };
    std::vector<SetAsideRecord> SetAsideRecords;
};

struct CMainFrame {
    explicit CMainFrame(UiPort& ui) : Ui(ui) {}
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    UiPort& Ui;
    JobSettings Job;
    RunControl Run;
    ScanResults Scan;
    FileListState Files;

    // Set once for the process. SplitTempFolder is a private folder under the user's cache
    // folder for the writers' temporary files (see MakeSplitTempFolder), IndexTempFolder the
    // one of the scratch indexes, MadeFilesRecord the record in the run's folder of the partial
    // outputs it is writing (platform/MadeFiles.h; none: nothing is recorded).
    std::string SplitTempFolder;
    std::string IndexTempFolder;
    std::string MadeFilesRecord;
    // The output store library's session: empty until the first split, then kept for the
    // process; and whether the library takes Unicode string properties (OutputChecks.h).
    std::shared_ptr<RdoSessionDispatch> RdoSession;
    bool OutlookUsesUnicode = true;
    // The system code page, of 8-bit texts of items that name none; a run hands it to its
    // engine. The locale's page unless the window or the harness set another.
    uint32_t LegacyCodePage = SystemCodePage();

    void ClearSplitJobList() { Job.JobList.clear(); }
    // Adds the new addresses of one ";"-separated address text to ScannedMailIds.
    void CollectMailIds(std::string_view text);
    // The same for entries already cut and folded (as MailIdEntries gives them).
    void AddMailIds(std::span<const std::string> entries);
    // True when an entry of an address text, cut and folded as the scan cuts them, is one of
    // SelectedMailIds; false for an empty text and once a stop is requested.
    bool MatchesSelectedMailIds(std::string_view text) const;
    // The Windows code page of an HTML charset name ("iso-8859-15", "Shift_JIS"...); 65001
    // when the name is not known.
    static int32_t CharsetToCodePage(std::string_view name);
};

// The application's one message box: asks through the frame's UiPort and leaves the answer
// in RunControl::MessageBoxResult (1 Yes or OK, 2 No or closed).
int ShowMessageDialog(CMainFrame& frame, const std::string& caption, const std::string& text,
                      MessageBoxKind kind, bool okOnly);

// Makes a new owner-only folder under the user's cache folder and keeps it in
// CMainFrame::SplitTempFolder; false (the field left empty) when it cannot be made.
bool MakeSplitTempFolder(CMainFrame& frame);
// Removes CMainFrame::SplitTempFolder with what it holds and empties the field.
void RemoveSplitTempFolder(CMainFrame& frame);

}  // namespace pelmora
