#pragma once
// The application-wide job state. The GUI's main window owns one; the harness and the tests
// own one of their own. Fields that a worker and the user-interface thread both touch while a
// run is active are atomic.
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/FolderTreeItem.h"
#include "app/state/PauseGate.h"
#include "app/state/PelmoraApp.h"
#include "app/state/SplitJobEntry.h"
#include "app/state/UiPort.h"
#include "format/FileLayout.h"

namespace pelmora {

class NamedPropMap;
class RdoSessionDispatch;
class ScanIndexDb;

struct CMainFrame {
    explicit CMainFrame(UiPort& ui) : Ui(ui) {}
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    UiPort& Ui;
    CPelmoraApp App;

    // Folders and the log report. SplitTempFolder is a private folder under the user's cache
    // folder for the writers' temporary files (see MakeSplitTempFolder).
    std::string SplitTempFolder;
    std::string IndexTempFolder;
    int32_t MessageBoxResult = -1;
    std::string LogText;

    // File list and batch.
    std::list<SplitJobEntry> JobList;
    int32_t JobCount = 0;
    int32_t SplitOption = 0;  // 1 date, 2 size, 3 mail ID, 4 chosen folders
    std::vector<std::string> FailedFiles;
    // The listed files by canonical path, with their size in bytes: a path listed once is
    // refused when added again (an exact compare: A.pst and a.pst are two files).
    std::map<std::string, int64_t> AddedFileMap;
    std::vector<std::string> DuplicateFiles;
    std::vector<std::string> CheckedFileTexts;
    std::vector<std::string> UndersizedFiles;
    std::vector<std::string> ReversedDateFiles;
    int32_t BatchLoaded = 0;
    int32_t BatchFileKind = -1;  // -1 none, 1 batch file, 2 batch input text
    std::string BatchFilePath;
    std::string BatchSavePath;
    int32_t LoadedBatchSplitKind = -1;  // 1 date, 2 size, -1 none
    int32_t GridMatchesChecks = 1;
    int32_t CheckChangeCount = 0;
    int32_t JobsFromCheckedFiles = 0;

    // The active job.
    std::string SelectedPstPath;
    std::string OutputPstPath;
    std::string SourcePstPath;
    std::string JobName;
    std::string ScanPstPath;
    std::string OutputPstPathBase;
    int32_t DateSplit = 0;
    int32_t MailIdSplit = 0;
    int32_t DateInLastMonths = 0;
    int32_t DateBetween = 0;
    int64_t DateRangeStart = 0;
    int64_t DateRangeEnd = 0;
    std::vector<std::string> SelectedMailIds;
    int32_t SizeSplit = 0;
    int32_t FolderSplit = 0;
    std::string JobSourcePath;
    std::string DestinationFolder;
    int32_t ItemFilterActive = 0;
    int64_t SplitSizeBytes = 0;
    int64_t SourceSizeBytes = 0;
    int32_t UseFolderSelection = 0;
    std::string SourceBaseName;

    // Detection and scan results.
    std::string LastScannedPath;
    int32_t Uses4kPages = 0;
    pelmora::PstFormat PstFormat = pelmora::PstFormat::NotPst;
    int32_t ScanFoundData = 0;
    std::map<std::string, std::string> ScannedMailIds;  // lower-cased address -> address
    std::atomic<int32_t> FolderTreeReady{0};
    int32_t MailIdListReady = 0;
    // The scratch index of the last scan; made on first use (ScanIndexOf in scan/ScanIndexDb.h).
    std::shared_ptr<ScanIndexDb> ScanIndex;
    uint8_t CryptMethod = 0;  // 0 none, 1 permutative, 2 cyclic
    std::string IndexFileName;
    std::string IndexPath;

    // Run control.
    std::atomic<int32_t> SplitRun{0};
    int32_t OutlookUsesUnicode = 1;
    std::atomic<int32_t> CancelRequested{0};
    std::atomic<int32_t> StopRequested{0};
    std::atomic<int32_t> Busy{0};
    std::atomic<int32_t> ScanMode{0};
    std::atomic<int32_t> RunEnded{0};
    // Closed by the user-interface thread while it asks whether to stop; workers pass it at
    // their poll points (every call through the GUI's UiPort passes it too).
    PauseGate RunGate;

    // Constants.
    const int32_t IncludeDeletedItems = 1;

    void ClearSplitJobList() { JobList.clear(); }
    // A worker's poll point: waits at the gate while the user is asked whether to stop, then
    // reads the answer.
    bool PollStop() {
        RunGate.Pass();
        return StopRequested != 0;
    }

    // The output store library's session: empty until the first split, then kept for the process.
    std::shared_ptr<RdoSessionDispatch> RdoSession;
    // The folder tree of the last scan: its root item and each folder's record by folder id.
    TreeItemHandle TreeRootItem = 0;
    // The form copies each folder's check box into its record before a split of chosen folders
    // starts; the split walk reads the ticks from there and nowhere else.
    std::map<uint64_t, FolderTreeItemRecord> TreeItemMap;
    std::shared_ptr<const pelmora::NamedPropMap> NamedPropMap;
    // Setting: the code page of 8-bit texts of items that name none; a run hands it to its engine.
    uint32_t LegacyCodePage = 1252;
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
// in CMainFrame::MessageBoxResult (1 Yes or OK, 2 No or closed).
int ShowMessageDialog(CMainFrame& frame, const std::string& caption, const std::string& text,
                      MessageBoxKind kind, bool okOnly);

// Makes a new owner-only folder under the user's cache folder and keeps it in
// CMainFrame::SplitTempFolder; false (the field left empty) when it cannot be made.
bool MakeSplitTempFolder(CMainFrame& frame);
// Removes CMainFrame::SplitTempFolder with what it holds and empties the field.
void RemoveSplitTempFolder(CMainFrame& frame);

}  // namespace pelmora
