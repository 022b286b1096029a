#include "split/ProgressThread.h"

#include <sys/stat.h>

#include <iterator>

#include "platform/UniqueFd.h"
#include "scan/LayoutDetection.h"
#include "split/OutputNames.h"
#include "split/RedemptionLoader.h"
#include "state/JobEntries.h"
#include "state/MainFrame.h"
#include "state/StageEnds.h"

namespace pelmora {

void ClearScanFolderLists(CMainFrame& frame) { frame.Scan.NamedPropMap.reset(); }

void SplitRunTotals::Add(const PstSplitEngine& engine, const std::string& source) {
    for (std::size_t slot = 0; slot < SourceItemCounts.size(); ++slot) {
        SourceItemCounts[slot] += engine.Results.SourceItemCounts[slot];
        WrittenItemCounts[slot] += engine.Results.WrittenItemCounts[slot];
    }
    Tally += engine.Results.Tally;
    for (const std::string& output : engine.Output.OutputPaths)
        Outputs.emplace_back(source, output);
    ++Splits;
    if (engine.Results.LastSplitCompleted) ++CompletedSplits;
}

void SplitRunTotals::Merge(const SplitRunTotals& other) {
    for (std::size_t slot = 0; slot < SourceItemCounts.size(); ++slot) {
        SourceItemCounts[slot] += other.SourceItemCounts[slot];
        WrittenItemCounts[slot] += other.WrittenItemCounts[slot];
    }
    Tally += other.Tally;
    Outputs.insert(Outputs.end(), other.Outputs.begin(), other.Outputs.end());
    Splits += other.Splits;
    CompletedSplits += other.CompletedSplits;
}

CProgressThread::~CProgressThread() { Join(); }

void CProgressThread::Start() {
    Join();
    Worker = std::thread([this] { Run(); });
}

void CProgressThread::Join() {
    if (Worker.joinable()) Worker.join();
}

PstSplitEngine& CProgressThread::EngineOf(PstFormat format) {
    const bool ansi = format == PstFormat::Ansi;
    PstSplitEngine& engine = ansi ? AnsiEngine : UnicodeEngine;
    engine.Writers = ansi ? AnsiWriters : UnicodeWriters;
    return engine;
}

// One store session per split, made and released on this thread.
void CProgressThread::SplitWithSession(PstSplitEngine& engine, bool notify) {
    engine.Output.RunSession =
        SessionFactory ? SessionFactory()
                       : RdoSessionDispatch(CreateRdoSession(pststore::kSessionClassId));
    engine.SplitPstFile(Frame, notify);
    engine.Output.RunSession.ReleaseDispatch();
    Totals.Add(engine, Frame.Job.SourcePstPath);
}

PstFormat CProgressThread::DetectPstKind(const std::string& path) {
    DetectTotalHits = DetectAnsiHits = DetectUnicodeHits = Detect4kHits = 0;
    DetectFileSize = 0;
    DetectRefusal.clear();
    const UniqueFd file = OpenSourceOrSay(Frame, path, &DetectRefusal);
    if (!file.IsOpen()) return PstFormat::NotPst;
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0) DetectFileSize = info.st_size;
    const LayoutHits hits = CountNbtLeafHits(file.Get(), Frame.Run.StopRequested);
    DetectTotalHits = hits.TotalHits;
    DetectAnsiHits = hits.AnsiHits;
    DetectUnicodeHits = hits.UnicodeHits;
    Detect4kHits = hits.Page4kHits;
    return DecidePstFormat(hits, Frame.Scan);
}

void CProgressThread::NoteFailedFile(const std::string& path, int reasonId,
                                     const std::string& reason) {
    RunControl& run = Frame.Run;
    run.FailedFiles.push_back(path);
    run.FailedReasons.resize(run.FailedFiles.size() - 1);
    run.FailedReasons.push_back(reason);
    run.FailedReasonIds.resize(run.FailedFiles.size() - 1);
    run.FailedReasonIds.push_back(reasonId);
}

void CProgressThread::NoteUnsplitFile(const std::string& path, int reasonId,
                                      const std::string& reason) {
    NoteFailedFile(path, reasonId, reason);
    Frame.Ui.AppendLogText(UnsplitEntry(Frame.Ui, path, reason));
}

std::vector<std::string> RunSources(const CMainFrame& frame) {
    if (!frame.Job.MultiPstMode) return {frame.Job.ScanPstPath, frame.Job.SourcePstPath};
    std::vector<std::string> sources;
    for (const SplitJobEntry& entry : frame.Job.JobList) sources.push_back(entry.SourcePath);
    return sources;
}

void CProgressThread::RunJob() {
    UiPort& ui = Frame.Ui;
    // The job list is the GUI's; the worker walks a copy taken when the run starts.
    std::list<SplitJobEntry> job = Frame.Job.JobList;
    // A loaded job may mark an entry to hold back the completion steps (no end message).
    bool heldBack = false;
    for (const SplitJobEntry& entry : job)
        heldBack = heldBack || entry.State == JobEntryState::CompletionHeldBack;
    if (!job.empty()) job.back().State = JobEntryState::LastOfStartedJob;
    const int count = static_cast<int>(job.size());
    // The entries whose dates matched no item of their file, each with the output it left
    // empty: a completion of its own, but one the user is told of.
    std::vector<std::string> emptyEntries;
    std::vector<std::string> emptyReasons;
    // The records the loaded batch set aside are failed files of the job from its start; the
    // log names them first, as the end of the job does.
    for (std::size_t i = 0; i < Frame.Run.FailedFiles.size(); ++i) {
        const std::string reason =
            i < Frame.Run.FailedReasons.size() ? Frame.Run.FailedReasons[i] : std::string();
        ui.AppendLogText(UnsplitEntry(ui, Frame.Run.FailedFiles[i], reason));
    }
    // The entries that have their entry in the log, from the first on.
    std::size_t logged = 0;
    for (SplitJobEntry& entry : job) {
        if (Frame.Run.PollStop()) break;
        if (Frame.Job.Mode == SplitMode::Date) {
            LoadDateJobEntry(Frame, entry, count);
        } else if (Frame.Job.Mode == SplitMode::Size) {
            LoadSizeJobEntry(Frame, entry, count);
        }
        Frame.Job.SourceBaseName = entry.FileName;
        Frame.Scan.PstFormat = DetectPstKind(entry.SourcePath);
        if (Frame.Scan.PstFormat == PstFormat::NotPst) {
            if (Frame.Run.StopRequested) break;
            if (DetectRefusal.empty()) {
                NoteUnsplitFile(entry.SourcePath, sid::NotValidPst, UiText(ui, sid::NotValidPst));
            } else {
                NoteUnsplitFile(entry.SourcePath, sid::ErrorOpeningFileReason, DetectRefusal);
            }
            ++logged;
            continue;
        }
        ClearScanFolderLists(Frame);
        BuildSplitOutputName(Frame, entry.DestinationFolder);
        if (!ScanPstIndex(Frame, entry.SourcePath, ScanSettings)) {
            if (Frame.Run.StopRequested || Frame.Run.CancelRequested) break;
            NoteUnsplitFile(entry.SourcePath, sid::ErrorReadingFile,
                            UiText(ui, sid::ErrorReadingFile));
            ++logged;
            continue;
        }
        PstSplitEngine& engine = EngineOf(Frame.Scan.PstFormat);
        SplitWithSession(engine, false);
        ++logged;
        if (!engine.Results.LastSplitCompleted && !Frame.Run.StopRequested)
            NoteFailedFile(entry.SourcePath, sid::SplitDidNotComplete,
                           engine.Results.LastSplitFailure);
        if (engine.Results.NothingWithinDates) {
            emptyEntries.push_back(entry.SourcePath);
            emptyReasons.push_back(
                UiText(ui, sid::NoItemWithinDates, {Frame.Job.OutputPstPathBase}));
        }
    }
    if (Frame.Run.StopRequested) {
        // The files the stop kept from being split are named too.
        auto rest = job.begin();
        std::advance(rest, static_cast<std::ptrdiff_t>(logged));
        for (; rest != job.end(); ++rest)
            ui.AppendLogText(NotSplitEntry(ui, rest->SourcePath, UiText(ui, sid::AbortedByUser)));
        return;
    }

    // The form is idle before the job's end is said: no Stop, no progress behind the box.
    ui.SetControlText(FormControl::StatusLine, "");
    ui.SetProgressPosition(FormControl::ProgressBar, 0);
    ShowIdleForm(ui);
    ui.ShowControl(FormControl::BusyAnimation, false);
    ui.SetControlText(FormControl::DestinationEdit, "");
    if (heldBack) return;
    ui.ClearJobList();
    Frame.Run.RunEnded = true;
    // A job in which a file failed is no completion: the list of failed files tells what
    // failed and why. The entries that gave no item follow them in that list, each with its
    // reason; with no failure the list is the completion, under "Splitting completed.".
    RunControl& run = Frame.Run;
    if (run.FailedFiles.empty() && emptyEntries.empty()) {
        ShowMessageDialog(Frame, UiText(ui, sid::SplitCompleteCaption),
                          UiText(ui, sid::SplittingCompleted), MessageBoxKind::Information, true);
        return;
    }
    std::vector<std::string> files = std::move(run.FailedFiles);
    std::vector<std::string> reasons = std::move(run.FailedReasons);
    std::vector<int> reasonIds = std::move(run.FailedReasonIds);
    reasons.resize(files.size());
    reasonIds.resize(files.size());
    files.insert(files.end(), emptyEntries.begin(), emptyEntries.end());
    reasons.insert(reasons.end(), emptyReasons.begin(), emptyReasons.end());
    reasonIds.insert(reasonIds.end(), emptyEntries.size(), sid::NoItemWithinDates);
    run.FailedFiles.clear();
    run.FailedReasons.clear();
    run.FailedReasonIds.clear();
    ui.ShowFailedFiles(files, reasons, reasonIds);
}

void CProgressThread::Run() {
    UiPort& ui = Frame.Ui;
    Frame.Run.Busy = true;
    if (Frame.Job.MultiPstMode) {
        RunJob();
    } else if (OwnerForm != nullptr) {
        // A scan that ends without handing over to the next stage ends the run here. The file
        // was not split: the log names it, as a job of several files names a file it could
        // not scan.
        if (!ScanPstIndex(Frame, Frame.Job.ScanPstPath, ScanSettings) &&
            !Frame.Run.CancelRequested) {
            ui.AppendLogText(
                UnsplitEntry(ui, Frame.Job.ScanPstPath, UiText(ui, sid::ErrorReadingFile)));
            Frame.Run.RunEnded = true;
        }
    } else if (NotifyWindow) {
        PstSplitEngine& engine = EngineOf(Frame.Scan.PstFormat);
        if (Frame.Run.ScanMode) {
            engine.ScanPstFile(Frame);
        } else {
            SplitWithSession(engine, true);
        }
        ui.SetControlText(FormControl::SecondStatusLine, "");
        ui.SetControlText(FormControl::StatusLine, "");
    }

    if (Frame.Run.CancelRequested || Frame.Run.StopRequested) {
        OwnerForm = nullptr;
        NotifyWindow = false;
        ShowIdleForm(ui);
        ui.ShowControl(FormControl::BusyAnimation, false);
    }
    if (Frame.Run.RunEnded) {
        if (Frame.Job.MultiPstMode) {
            ui.SendFrameMessage(UM_MULTI_RUN_FINISHED, 0);
        } else {
            ui.SendFrameMessage(UM_RUN_FINISHED, 0);
            // A list with rows keeps its ticks through the run, and the form's buttons follow
            // them: Unselect All stays while an address is ticked.
            if (ui.MailIdListCount() == 0) {
                for (FormControl control :
                     {FormControl::UnselectAllButton, FormControl::SelectAllButton,
                      FormControl::MailIdList, FormControl::MailIdSearchEdit,
                      FormControl::FindButton}) {
                    ui.EnableControl(control, false);
                }
            }
        }
        Frame.Run.Busy = false;
        Frame.Run.RunEnded = false;
    }
}

}  // namespace pelmora
