// How long a Stop takes to be answered at each stage of a run of one file: the detection, the
// index scan, the scan-mode run of Select && Split or By Mail ID (extraction, fix-ups, folder
// tree, addresses). Each run is stopped once, a given number of
// milliseconds after a stage starts (the first words of its status text, or "folder tree"), as
// the window's Stop does once the user says Yes; the line printed names the stage the run
// showed at the press and the milliseconds until the worker returned. A run without a stop
// prints its stages' start times, to choose the presses.
//
//   bench-stop-latency FILE.pst --mode folders|mail-id [--at "STAGE+MS"]...
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scan/LayoutDetection.h"
#include "scan/ScanIndexDb.h"
#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"

namespace {

using namespace pelmora;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Keeps the stage the run shows: the status line's text, and the stage of the tree.
class StageWatch : public HeadlessUiPort {
  public:
    explicit StageWatch(Clock::time_point start) : start_(start) {}
    void SetControlText(FormControl control, const std::string& text) override {
        if (control != FormControl::StatusLine) return;
        // "Adding folder X" names each folder: one stage.
        Show(text.substr(0, text.find(' ', text.find(' ') + 1)));
    }
    TreeItemHandle InsertTreeItem(TreeItemHandle parent, const std::string& label,
                                  int image) override {
        Show("folder tree");
        return HeadlessUiPort::InsertTreeItem(parent, label, image);
    }
    void StepProgress(FormControl) override {}
    std::string Stage() {
        std::lock_guard lock(mutex_);
        return stage_;
    }
    // Waits until the stage has shown; false when the run ended first.
    bool WaitFor(const std::string& stage) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return over_ || seen_.count(stage) != 0; });
        return seen_.count(stage) != 0;
    }
    void End() {
        {
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        changed_.notify_all();
    }
    void Show(const std::string& stage) {
        std::lock_guard lock(mutex_);
        if (stage == stage_) return;
        stage_ = stage;
        seen_.insert(stage);
        changed_.notify_all();
        if (print_)
            std::printf(
                "%8lld ms  %s\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_)
                        .count()),
                stage.c_str());
    }
    bool print_ = false;

  private:
    Clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> seen_{"detection"};
    bool over_ = false;
    std::string stage_ = "detection";
};

struct Options {
    fs::path File;
    std::string Mode = "folders";
    // Where each run is stopped: a stage and the milliseconds after its start; none: no stop.
    std::vector<std::pair<std::string, long>> Presses;
};

// One run of the file, stopped where press says (none: not stopped).
void RunOnce(const Options& options, const fs::path& scratch,
             const std::optional<std::pair<std::string, long>>& press) {
    const Clock::time_point start = Clock::now();
    StageWatch ui(start);
    ui.print_ = !press;
    CMainFrame frame(ui);
    frame.IndexTempFolder = scratch.string();
    frame.SplitTempFolder = scratch.string();
    frame.Job.SourcePstPath = frame.Job.ScanPstPath = options.File.string();
    frame.Job.SourceBaseName = "bench";
    frame.Job.Mode = options.Mode == "mail-id" ? SplitMode::MailId : SplitMode::Folders;
    frame.Run.ScanMode = true;
    frame.Run.Busy = true;

    std::mutex mutex;
    std::condition_variable ended;
    bool over = false;
    Clock::time_point pressed{};
    std::string stageAtPress;
    std::thread stopper([&] {
        if (!press || !ui.WaitFor(press->first)) return;
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, std::chrono::milliseconds(press->second), [&] { return over; }))
            return;
        stageAtPress = ui.Stage();
        // As the window does once the user said Yes to its question.
        frame.Run.RunGate.Close();
        frame.Run.CancelRequested = true;
        frame.Run.StopRequested = true;
        frame.Run.RunEnded = true;
        frame.Run.RunGate.Open();
        pressed = Clock::now();
    });
    if (DetectPstFormat(frame, options.File.string()) != 0 && !frame.Run.StopRequested &&
        ScanPstIndex(frame, options.File.string()) && !frame.Run.StopRequested) {
        PstSplitEngine engine;
        engine.ScanPstFile(frame);
    }
    const Clock::time_point end = Clock::now();
    ui.End();
    {
        std::lock_guard lock(mutex);
        over = true;
    }
    ended.notify_all();
    stopper.join();
    auto ms = [](Clock::duration d) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    if (!press) {
        std::printf("%8lld ms  end (tree shown: %s)\n", ms(end - start),
                    frame.Scan.FolderTreeReady ? "yes" : "no");
    } else if (pressed == Clock::time_point{}) {
        std::printf("press at %s+%ld: the run had ended (%lld ms)\n", press->first.c_str(),
                    press->second, ms(end - start));
    } else {
        std::printf("press at %s+%ld, stage %-20s answered in %6lld ms (tree shown: %s)\n",
                    press->first.c_str(), press->second, ("\"" + stageAtPress + "\"").c_str(),
                    ms(end - pressed), frame.Scan.FolderTreeReady ? "yes" : "no");
    }
    std::fflush(stdout);
    if (!frame.Scan.IndexPath.empty()) {
        ScanIndexOf(frame).Close();
        std::error_code ignored;
        fs::remove(ScanIndexDb::DiskPathOf(frame.Scan.IndexPath), ignored);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mode" && i + 1 < argc) {
            options.Mode = argv[++i];
        } else if (arg == "--at" && i + 1 < argc) {
            const std::string at = argv[++i];
            const std::size_t plus = at.rfind('+');
            options.Presses.emplace_back(
                at.substr(0, plus),
                plus == std::string::npos ? 0 : std::strtol(at.c_str() + plus + 1, nullptr, 10));
        } else if (options.File.empty()) {
            options.File = arg;
        } else {
            std::fprintf(stderr,
                         "usage: bench-stop-latency FILE.pst --mode folders|mail-id "
                         "[--at \"STAGE+MS\"]...\n");
            return 2;
        }
    }
    if (options.File.empty()) {
        std::fprintf(stderr,
                     "usage: bench-stop-latency FILE.pst --mode folders|mail-id [--at "
                     "\"STAGE+MS\"]...\n");
        return 2;
    }
    const fs::path scratch = pelmora::test::MakeScratchDir("pelmora-bench-stop");
    if (options.Presses.empty()) RunOnce(options, scratch, std::nullopt);
    for (const auto& press : options.Presses) RunOnce(options, scratch, press);
    fs::remove_all(scratch);
    return 0;
}
