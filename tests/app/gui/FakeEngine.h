#pragma once
// A stand-in for the worker: each stage is a scripted function run on the worker thread,
// reporting through frame.Ui exactly as the worker and the engine do.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "app/RunController.h"
#include "state/MainFrame.h"

namespace pelmora::test {

struct FakeEngine {
    std::map<StageKind, std::function<void(CMainFrame&)>> Stages;
    std::atomic<int> StagesRun{0};

    // The worker's own end: the run's end message when the run is over.
    static void EndOfWorker(CMainFrame& frame) {
        if (frame.Run.RunEnded) {
            frame.Ui.SendFrameMessage(
                frame.Job.MultiPstMode ? UM_MULTI_RUN_FINISHED : UM_RUN_FINISHED, 0);
        }
    }
    // Works in small steps until stopped or done; each step passes the pause gate.
    static bool WorkUntilStopped(CMainFrame& frame, std::atomic<int>& steps, int total) {
        for (int i = 0; i < total; ++i) {
            frame.Run.RunGate.Pass();
            if (frame.Run.StopRequested || frame.Run.CancelRequested) return false;
            ++steps;
            frame.Ui.StepProgress(FormControl::ProgressBar);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    StageRunner Runner() {
        return [this](CMainFrame& frame, StageKind kind) {
            ++StagesRun;
            if (auto it = Stages.find(kind); it != Stages.end()) it->second(frame);
            EndOfWorker(frame);
        };
    }
};

}  // namespace pelmora::test
