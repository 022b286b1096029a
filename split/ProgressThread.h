#pragma once
// The worker that runs a job away from the user interface: the index scan of a file, the
// scan-mode run that builds the folder tree, the split, and for a job of several files all of
// these for every file. One object serves one run; it reports only through the frame's UiPort.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"

namespace pelmora {

struct CMainFrame;
class ItemWriters;

// Frees the previous file's named-property map held by the frame.
void ClearScanFolderLists(CMainFrame& frame);
// The files a run of the frame's job reads: each entry's source in a job of several files,
// else the one file it scans and splits. The run holds them (platform/HeldPaths.h) from its
// start to its end, so that no cleanup, this program's or another's, removes a file it reads.
std::vector<std::string> RunSources(const CMainFrame& frame);

// What the splits of one run did, summed over the files of a job.
struct SplitRunTotals {
    std::array<int64_t, 7> SourceItemCounts{};
    std::array<int64_t, 7> WrittenItemCounts{};
    SplitTally Tally;
    // Each output created, with the source it came from.
    std::vector<std::pair<std::string, std::string>> Outputs;
    int Splits = 0;
    int CompletedSplits = 0;

    void Add(const PstSplitEngine& engine, const std::string& source);
    void Merge(const SplitRunTotals& other);
};

class CProgressThread {
  public:
    explicit CProgressThread(CMainFrame& frame) : Frame(frame) {}
    CProgressThread(const CProgressThread&) = delete;
    CProgressThread& operator=(const CProgressThread&) = delete;
    ~CProgressThread();

    // The home form's Split: the run only indexes JobSettings::ScanPstPath (one file), or is a
    // whole job of several files.
    void SetScanTarget(UiPort* form) { OwnerForm = form; }

    // Runs Run on a thread of its own; Join waits for it.
    void Start();
    void Join();
    // The run on the calling thread.
    void Run();

    // NotPst (also when the file cannot be opened, DetectRefusal then saying why), Ansi or
    // Unicode; sets ScanResults::Uses4kPages. Steps no progress bar.
    PstFormat DetectPstKind(const std::string& path);

    CMainFrame& Frame;
    UiPort* OwnerForm = nullptr;
    // Set by the frame's handlers for the second stage: a scan-mode run or a split.
    bool NotifyWindow = false;
    PstSplitEngine UnicodeEngine;
    PstSplitEngine AnsiEngine;
    // The writer sets for each layout, handed over by whoever starts the run.
    ItemWriters* UnicodeWriters = nullptr;
    ItemWriters* AnsiWriters = nullptr;
    // Makes the run's store session on the worker; by default through the store library's
    // loader.
    std::function<RdoSessionDispatch()> SessionFactory;
    ScanOptions ScanSettings;
    SplitRunTotals Totals;

    int32_t DetectTotalHits = 0;
    int32_t DetectAnsiHits = 0;
    int32_t DetectUnicodeHits = 0;
    int32_t Detect4kHits = 0;
    int64_t DetectFileSize = 0;
    std::string DetectRefusal;

  private:
    void RunJob();
    // Lists a file of the job as failed, with why and the string id of that reason.
    void NoteFailedFile(const std::string& path, int reasonId, const std::string& reason);
    // The same for a file that was not split at all, which the log then names with why (a
    // split names its file in its own entry).
    void NoteUnsplitFile(const std::string& path, int reasonId, const std::string& reason);
    void SplitWithSession(PstSplitEngine& engine, bool notify);
    PstSplitEngine& EngineOf(PstFormat format);
    std::thread Worker;
};

}  // namespace pelmora
