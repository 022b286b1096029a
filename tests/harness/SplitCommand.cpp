// split FILE... --dest DIR --by size|date|mail-id|folders [options]: runs the worker headless
// as the program does (index scan, scan-mode run where the option needs one, split), with the
// store library loaded through the real loader and message boxes answered Yes/OK. Prints one
// JSON line per output PST and a last line with the run's summary; exits 0 only when the split
// completed.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "harness/HarnessCommands.h"
#include "platform/CacheFolders.h"
#include "platform/HeldPaths.h"
#include "platform/LocalMidnight.h"
#include "platform/RegularFile.h"
#include "platform/RunFolders.h"
#include "platform/StopSignals.h"
#include "platform/WallClock.h"
#include "pst/PstItem.h"
#include "pststore/Dispatch.h"
#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "split/AutomationCalls.h"
#include "split/AutomationWrappers.h"
#include "split/OutputNames.h"
#include "split/ProgressThread.h"
#include "split/PstSplitEngine.h"
#include "split/RedemptionLoader.h"
#include "split/damage/SplitTally.h"
#include "state/HeadlessUiPort.h"
#include "state/JobEntries.h"
#include "state/MainFrame.h"
#include "state/StageEnds.h"
#include "writers/LayoutItemWriters.h"

namespace pelmora::harness {
namespace {

namespace fs = std::filesystem;

// Removed with all in it however the command ends.
struct RunFolderRemoval {
    const RunFolders& Folders;
    ~RunFolderRemoval() { Folders.Remove(); }
};

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ';');) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// Local midnight of a YYYY-MM-DD date, in seconds since 1970; -1 when it is no date.
int64_t DateArgument(const std::string& date) {
    int year = 0, month = 0, day = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day) != 3) return -1;
    return static_cast<int64_t>(LocalMidnight(year, month, day));
}

// The frame's handlers of the worker's messages, as the window runs them; the next stage is
// started by the harness's own loop, as the window's event loop would.
class HarnessFrame : public HeadlessUiPort {
  public:
    enum class Next { None, SecondStage, ChooseAndSplit };
    CMainFrame* Frame = nullptr;
    Next NextStage = Next::None;
    // The process stops itself (SIGSTOP) as the scan reads the file, at its first step, and
    // goes on at SIGCONT (see WriterHooks::PauseInOutput).
    std::atomic<bool> PauseInScan{false};

    void SetControlText(FormControl control, const std::string& text) override {
        if (control == FormControl::StatusLine)
            scanning_ = text == UiText(*this, sid::ScanningFile, {Frame->Job.ScanPstPath});
        HeadlessUiPort::SetControlText(control, text);
    }
    void StepProgress(FormControl bar) override {
        if (bar == FormControl::ProgressBar && scanning_ && PauseInScan.exchange(false))
            ::raise(SIGSTOP);
        HeadlessUiPort::StepProgress(bar);
    }

    std::intptr_t SendFrameMessage(FrameMessage message, std::intptr_t lParam) override {
        // Nothing reads the record of each item written, and a split of a million mails would
        // keep a million of them: the peak memory it measures would be the harness's own.
        if (message == UM_ITEM_WRITTEN) return 0;
        const std::intptr_t answer = HeadlessUiPort::SendFrameMessage(message, lParam);
        CMainFrame& frame = *Frame;
        switch (message) {
            case UM_SCAN_FINISHED:
                if (FinishScanStage(frame)) NextStage = Next::SecondStage;
                break;
            case UM_TREE_READY:
                if (!FinishTreeStage(frame)) break;
                // The window's mail-ID list now shows every address the scan found; the worker
                // asks for its rows at the end of the run, as it does the window's.
                if (frame.Scan.MailIdListReady) {
                    SetMailIdListCount(static_cast<int>(frame.Scan.ScannedMailIds.size()));
                }
                NextStage = Next::ChooseAndSplit;
                break;
            case UM_SPLIT_FINISHED:
                FinishSplitStage(frame, lParam);
                break;
            default:
                break;
        }
        return answer;
    }

  private:
    std::atomic<bool> scanning_{false};
};

// What the Stop button does once the user says Yes.
void PressStop(CMainFrame& frame) {
    frame.Run.CancelRequested = true;
    frame.Run.StopRequested = true;
    frame.Run.RunEnded = true;
}

// SIGINT and SIGTERM stop the run as the Stop button does: the worker closes its output, the
// summary says the split stopped, and the scratch folders are removed.
class StopOnSignals {
  public:
    explicit StopOnSignals(CMainFrame& frame)
        : watcher_([this, &frame] {
              while (!over_) {
                  if (signals_.Wait(kPollMs) != 0) PressStop(frame);
              }
          }) {}
    ~StopOnSignals() {
        over_ = true;
        watcher_.join();
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

  private:
    static constexpr int kPollMs = 100;
    StopSignals signals_;
    std::atomic<bool> over_{false};
    std::thread watcher_;
};

// Where the run's writers hand control to the test: the Stop press after a number of top-level
// items, and the pause in an output. Shared by both layouts' writers.
struct WriterHooks {
    uint64_t StopAfterItems = 0;
    // The process stops itself (SIGSTOP, as a debugger stops it) once the first top-level item
    // of this output (1 the first) was handed over, and goes on at SIGCONT: a test waits for the
    // stop, sees the folder as it stands then, and signals the process at a known point of its
    // split, however slowly either of them runs. 0: no pause.
    uint64_t PauseInOutput = 0;
    // The Nth top-level item handed to the writers (1 the first; 0: none) meets a store that
    // refuses to create it, or a writer that throws.
    uint64_t RefuseCreate = 0;
    uint64_t ThrowInWriter = 0;
    uint64_t Written = 0;
    uint64_t HandedOver = 0;
    bool Paused = false;
};

// A store object that refuses every call but the one that gives a folder's items, which gives
// itself: a folder, and an item collection, in which the store creates nothing.
class RefusingStoreObject : public pststore::DispatchObject,
                            public std::enable_shared_from_this<RefusingStoreObject> {
  public:
    pststore::DispatchResult Invoke(pststore::DispatchId id, pststore::CallKind kind,
                                    std::span<const pststore::DispatchValue>) noexcept override {
        if (id == calls::FolderItems.Id && kind == calls::FolderItems.Kind)
            return {pststore::DispatchStatus::Ok, pststore::DispatchValue(shared_from_this())};
        return {pststore::DispatchStatus::Failed, {}};
    }
    bool SupportsInterface(const pststore::DispatchGuid& id) const noexcept override {
        return id == pststore::kUnknownInterfaceId;
    }
};

// Passes every call on to the writers of one layout, then acts on the hooks.
class HookedWriters : public ItemWriters {
  public:
    HookedWriters(ItemWriters& inner, CMainFrame& frame, WriterHooks& hooks)
        : inner_(inner), frame_(frame), hooks_(hooks) {}
    void Write(ItemKind kind, PstSplitEngine& engine, const FolderDispatch& folder, PstItem& item,
               int32_t embedded) override {
        const uint64_t handedOver = embedded == 0 ? ++hooks_.HandedOver : 0;
        if (handedOver != 0 && handedOver == hooks_.ThrowInWriter)
            throw std::runtime_error("writer failed");
        if (handedOver != 0 && handedOver == hooks_.RefuseCreate) {
            // Both ways a writer takes its item collection: the folder's, or the engine's.
            const auto refusing = std::make_shared<RefusingStoreObject>();
            const ItemCollectionDispatch kept = engine.Output.TargetItems;
            engine.Output.TargetItems = ItemCollectionDispatch(refusing);
            inner_.Write(kind, engine, FolderDispatch(refusing), item, embedded);
            engine.Output.TargetItems = kept;
        } else {
            inner_.Write(kind, engine, folder, item, embedded);
        }
        if (embedded != 0) return;
        if (hooks_.StopAfterItems != 0 && ++hooks_.Written >= hooks_.StopAfterItems)
            PressStop(frame_);
        if (hooks_.PauseInOutput != 0 && !hooks_.Paused &&
            engine.Output.OutputPaths.size() + 1 == hooks_.PauseInOutput) {
            hooks_.Paused = true;
            ::raise(SIGSTOP);
        }
    }

  private:
    ItemWriters& inner_;
    CMainFrame& frame_;
    WriterHooks& hooks_;
};

struct SplitRequest {
    std::vector<std::string> Files;
    std::string Destination;
    std::string By;
    int64_t SizeBytes = 0;
    int Months = 0;
    std::string BetweenStart, BetweenEnd;
    std::string MailIds;
    std::optional<std::string> Folders;
    std::string JobName;
    uint64_t StopAfterItems = 0;
    uint64_t PauseInOutput = 0;
    uint64_t RefuseCreate = 0;
    uint64_t ThrowInWriter = 0;
    bool PauseInScan = false;
    uint32_t CodePage = 0;
    std::string Library = PSTSTORE_LIBRARY_PATH;
};

std::optional<SplitRequest> ParseRequest(const Arguments& args) {
    SplitRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        std::optional<std::string> v;
        if (arg.rfind("--", 0) != 0) {
            request.Files.push_back(arg);
            continue;
        }
        if (arg == "--pause-in-scan") {
            request.PauseInScan = true;
            continue;
        }
        if (arg == "--between") {
            auto start = value();
            auto end = value();
            if (!start || !end) return std::nullopt;
            request.BetweenStart = *start;
            request.BetweenEnd = *end;
            continue;
        }
        if (!(v = value())) return std::nullopt;
        if (arg == "--dest")
            request.Destination = *v;
        else if (arg == "--by")
            request.By = *v;
        else if (arg == "--size-bytes")
            request.SizeBytes = std::strtoll(v->c_str(), nullptr, 10);
        else if (arg == "--months")
            request.Months = std::atoi(v->c_str());
        else if (arg == "--mail-ids")
            request.MailIds = *v;
        else if (arg == "--folders")
            request.Folders = *v;
        else if (arg == "--job-name")
            request.JobName = *v;
        else if (arg == "--stop-after-items")
            request.StopAfterItems = std::strtoull(v->c_str(), nullptr, 10);
        else if (arg == "--pause-in-output")
            request.PauseInOutput = std::strtoull(v->c_str(), nullptr, 10);
        else if (arg == "--refuse-create")
            request.RefuseCreate = std::strtoull(v->c_str(), nullptr, 10);
        else if (arg == "--throw-in-writer")
            request.ThrowInWriter = std::strtoull(v->c_str(), nullptr, 10);
        else if (arg == "--library")
            request.Library = *v;
        else if (arg == "--code-page")
            request.CodePage = static_cast<uint32_t>(std::strtoul(v->c_str(), nullptr, 10));
        else
            return std::nullopt;
    }
    static const std::set<std::string> options = {"size", "date", "mail-id", "folders"};
    if (request.Files.empty() || request.Destination.empty() || !options.contains(request.By)) {
        return std::nullopt;
    }
    return request;
}

// The option and criteria of the request as the form's controls would give them: "In last"
// months up to today, or two dates.
SingleSplitChoice ChoiceOf(const SplitRequest& request) {
    SingleSplitChoice choice;
    choice.Mode = request.By == "date"      ? SplitMode::Date
                  : request.By == "size"    ? SplitMode::Size
                  : request.By == "mail-id" ? SplitMode::MailId
                                            : SplitMode::Folders;
    choice.SplitSizeBytes = request.SizeBytes;
    if (!request.BetweenStart.empty()) {
        choice.InLastMonths = false;
        choice.StartDate = DateArgument(request.BetweenStart);
        choice.EndDate = DateArgument(request.BetweenEnd);
    } else {
        choice.MonthCount = request.Months;
        choice.EndDate = LocalMidnight(LocalDayOf(WallClockNow()));
    }
    return choice;
}

// The user's choice after the scan-mode run: the addresses or the folders left ticked.
void ChooseFromScan(CMainFrame& frame, const SplitRequest& request, SingleSplitChoice& choice) {
    if (request.By == "mail-id") {
        choice.MailIds.clear();
        // Without a list every address the scan found is ticked.
        if (request.MailIds.empty()) {
            for (const auto& [id, shown] : frame.Scan.ScannedMailIds) choice.MailIds.push_back(id);
            return;
        }
        for (std::string id : SplitList(request.MailIds)) {
            for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            choice.MailIds.push_back(id);
        }
        return;
    }
    choice.FolderTreeShown = !frame.Scan.TreeItemMap.empty();
    // The boxes of the tree the scan-mode run built, as a user leaves them.
    const std::vector<std::string> ticked =
        request.Folders ? SplitList(*request.Folders) : std::vector<std::string>{};
    ScanIndexOf(frame).OpenOrCreate(frame.Scan.IndexPath);
    const auto rows = ScanIndexOf(frame).ReadFolderRows(FolderRowOrder::ById);
    ScanIndexOf(frame).Close();
    for (const FolderRow& row : rows.value_or(std::vector<FolderRow>{})) {
        if (!frame.Scan.TreeItemMap.contains(row.Id)) continue;
        const bool chosen = !request.Folders ||
                            std::find(ticked.begin(), ticked.end(), row.FolderPath) != ticked.end();
        frame.Job.FolderTicks[row.Id] = chosen ? TickState::Ticked : TickState::Clear;
    }
}

nlohmann::json CountsJson(const std::array<int64_t, 7>& counts) {
    static const char* kNames[] = {"mail",        "appointment", "contact", "distribution_list",
                                   "sticky_note", "task",        "journal"};
    nlohmann::json json = nlohmann::json::object();
    for (std::size_t slot = 0; slot < counts.size(); ++slot) json[kNames[slot]] = counts[slot];
    return json;
}

}  // namespace

int SplitCommand(const Arguments& args) {
    const std::optional<SplitRequest> parsed = ParseRequest(args);
    if (!parsed) return UsageError("split");
    const SplitRequest& request = *parsed;
    SetRedemptionDllPath(request.Library);

    HarnessFrame ui;
    CMainFrame frame(ui);
    ui.Frame = &frame;
    ui.PauseInScan = request.PauseInScan;
    const StopOnSignals stopOnSignals(frame);
    // As the program does at its start: what killed runs left goes; the folders of runs still
    // going, the program's or other harness runs beside this one, stay, and so does a file
    // that one of them recorded and that is a source of this run, held from here to the end.
    const std::vector<UniqueFd> sourceHolds = HoldFilesForReading(request.Files);
    RunFolders::RemoveLeftOvers(UserCacheFolder().string());
    const std::optional<RunFolders> folders = RunFolders::Create(UserCacheFolder().string());
    if (!folders) {
        std::fprintf(stderr, "cannot make a folder for the scan index\n");
        return 1;
    }
    const RunFolderRemoval removal{*folders};
    frame.IndexTempFolder = folders->Index;
    frame.SplitTempFolder = folders->SplitTemp;
    frame.MadeFilesRecord = folders->MadeFiles;

    LayoutItemWriters ansiWriters(PstFormat::Ansi);
    LayoutItemWriters unicodeWriters(PstFormat::Unicode);
    WriterHooks hooks{request.StopAfterItems, request.PauseInOutput, request.RefuseCreate,
                      request.ThrowInWriter};
    HookedWriters ansi(ansiWriters, frame, hooks);
    HookedWriters unicode(unicodeWriters, frame, hooks);
    SplitRunTotals totals;
    auto runStage = [&](auto prepare) {
        CProgressThread thread(frame);
        thread.UnicodeWriters = &unicode;
        thread.AnsiWriters = &ansi;
        prepare(thread);
        thread.Start();
        thread.Join();
        totals.Merge(thread.Totals);
    };

    frame.Job.JobName = request.JobName;
    if (request.CodePage != 0) frame.LegacyCodePage = request.CodePage;
    SingleSplitChoice choice = ChoiceOf(request);
    const std::time_t now = WallClockNow();

    if (request.Files.size() > 1) {
        if (request.By != "size" && request.By != "date") return UsageError("split");
        frame.Job.MultiPstMode = true;
        frame.Job.Mode = choice.Mode;
        // The grid's rows hold whole days, as the form's "In last" range gives them.
        const std::time_t start =
            choice.InLastMonths ? MonthsBackDate(choice.MonthCount, now) : choice.StartDate;
        int index = 0;
        for (const std::string& file : request.Files) {
            SplitJobEntry entry;
            entry.SourcePath = file;
            entry.FileName = fs::path(file).stem().string();
            entry.Index = ++index;
            entry.DestinationFolder = request.Destination;
            entry.JobName = request.JobName;
            entry.StartTime = start;
            entry.EndTime = choice.EndDate;
            // A job gives sizes in whole gigabytes; the smallest that holds the request.
            entry.SplitSizeGb = request.SizeBytes > 0 ? ((request.SizeBytes - 1) >> 30) + 1 : 0;
            frame.Job.JobList.push_back(entry);
        }
        runStage([&](CProgressThread& thread) { thread.SetScanTarget(&ui); });
    } else {
        const std::string& file = request.Files.front();
        frame.Job.SourcePstPath = frame.Job.ScanPstPath = frame.Job.JobSourcePath = file;
        frame.Job.SourceBaseName = fs::path(file).stem().string();
        BuildSplitOutputName(frame, request.Destination);
        // Mail IDs and folders are chosen after a scan-only run; the split follows it.
        frame.Run.ScanMode = choice.Mode == SplitMode::MailId || choice.Mode == SplitMode::Folders;
        choice.SourceSizeBytes = SourceFileLength(file).value_or(0);
        LoadSingleJob(frame, choice, frame.Run.ScanMode, now);
        if (DetectPstFormat(frame, file) != 0) {
            runStage([&](CProgressThread& thread) { thread.SetScanTarget(&ui); });
            while (ui.NextStage != HarnessFrame::Next::None && !frame.Run.StopRequested) {
                const HarnessFrame::Next next = ui.NextStage;
                ui.NextStage = HarnessFrame::Next::None;
                if (next == HarnessFrame::Next::ChooseAndSplit) {
                    // The Split press after the choice, then the frame's start of the split.
                    ChooseFromScan(frame, request, choice);
                    LoadSingleJob(frame, choice, false, now);
                    frame.Run.SplitRun = true;
                }
                runStage([](CProgressThread& thread) { thread.NotifyWindow = true; });
            }
        } else if (!frame.Run.StopRequested) {
            // Refused as the window refuses it, with the reason its message box gave: why the
            // file cannot be opened (said by the detection), or that it is no PST.
            OpenRefusal refusal = OpenRefusal::None;
            int error = 0;
            std::string reason = UiText(ui, sid::NotValidPst);
            if (!OpenRegularFileForRead(file, &refusal, &error).IsOpen()) {
                reason = SourceRefusalText(ui, file, refusal, error);
            } else {
                ShowMessageDialog(frame, UiText(ui, sid::SplitPstCaption), reason,
                                  MessageBoxKind::Information, true);
            }
            frame.Run.FailedFiles.push_back(file);
            frame.Run.FailedReasons.push_back(reason);
            ui.AppendLogText(UnsplitEntry(ui, file, reason));
        }
    }

    // As the window does at the end of a run: a job folder that holds nothing goes.
    RemoveEmptyJobFolders(frame);
    for (const auto& [source, output] : totals.Outputs) {
        std::error_code error;
        const auto bytes = fs::file_size(output, error);
        std::printf("%s\n", nlohmann::json({{"path", PrintableText(output)},
                                            {"bytes", error ? 0 : bytes},
                                            {"source", PrintableText(source)}})
                                .dump()
                                .c_str());
    }
    std::vector<std::string> failed = frame.Run.FailedFiles;
    std::vector<std::string> reasons = frame.Run.FailedReasons;
    reasons.resize(failed.size());
    // The job's end lists the files that gave no item within their dates beside the failed
    // ones; those split complete.
    std::vector<std::string> nothingWithinDates;
    const std::vector<std::string> shown = ui.FailedFilesShown();
    const std::vector<std::string> reasonsShown = ui.FailedReasonsShown();
    const std::vector<int> idsShown = ui.FailedReasonIdsShown();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i < idsShown.size() && idsShown[i] == sid::NoItemWithinDates) {
            nothingWithinDates.push_back(PrintableText(shown[i]));
            continue;
        }
        failed.push_back(shown[i]);
        reasons.push_back(i < reasonsShown.size() ? reasonsShown[i] : std::string());
    }
    for (std::string& file : failed) file = PrintableText(file);
    for (std::string& reason : reasons) reason = PrintableText(reason);
    const bool stopped = frame.Run.StopRequested;
    const bool completed =
        !stopped && totals.Splits > 0 && totals.CompletedSplits == totals.Splits && failed.empty();
    nlohmann::json summary = {
        {"completed", completed},
        {"stopped", stopped},
        {"source_counts", CountsJson(totals.SourceItemCounts)},
        {"written_counts", CountsJson(totals.WrittenItemCounts)},
        {"not_written", totals.Tally.ItemsLost()},
        {"failed_files", failed},
        {"failed_reasons", reasons},
        {"nothing_within_dates", nothingWithinDates},
        // What the window would have shown in its message boxes: a reason the log lacks (a
        // scratch folder that is full, a source that cannot be opened) is read here.
        {"messages", ui.Asked()},
        {"log", ui.LogText()},
    };
    for (const TallyEntry& entry : kTallyEntries) {
        if (entry.JsonKey == nullptr) continue;
        const uint64_t sum = summary.value(entry.JsonKey, uint64_t{0}) + totals.Tally.*entry.Member;
        summary[entry.JsonKey] = sum;
    }
    std::printf("%s\n",
                summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return completed ? 0 : 1;
}

}  // namespace pelmora::harness
