#pragma once
// The run lifecycle on the frame's side. A run is one Split (or scan pass): it gets a new
// generation number, Busy is set here before its first worker starts, its workers report
// through the UiPort's frame messages, and it ends exactly once: when the last worker of its
// generation has returned and no further stage was started. Only then are Busy and RunEnded
// cleared and the results the workers wrote read on this thread. The files the run reads are
// held from its start to its end, once each, and by no run between runs.
#include <QObject>
#include <QPointer>
#include <QThread>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/HomeFormApi.h"
#include "platform/UniqueFd.h"
#include "state/UiPort.h"

namespace pelmora {

struct CMainFrame;

// Runs one stage of a run on the worker thread: the index scan, the tree or split stage, or a
// whole multiple-PST job. Reports through frame.Ui as the engine does.
using StageRunner = std::function<void(CMainFrame& frame, StageKind kind)>;

class RunController : public QObject {
    Q_OBJECT
  public:
    RunController(CMainFrame& frame, StageRunner runner, QObject* parent = nullptr);
    ~RunController() override;

    void SetForm(HomeFormApi* form) { form_ = form; }

    bool StartRun(StageKind first);
    void PostStartSplit();
    // The Stop command: with a worker running, pauses it at its gate, asks, and on Yes
    // raises the stop flags; then lets it go on. Returns true when the run was told to stop.
    bool Stop();
    // The stop question of Stop and of closing the window.
    bool AskStopAndResume();

    bool Running() const { return liveWorkers_ > 0; }
    // Tells a running worker to stop, lets it through its gate and waits for it, handling the
    // events it sends meanwhile. For the window's end, which never comes while a run goes on.
    void EndWorkers();

    // A frame message on the user-interface thread (from the UiPort).
    std::intptr_t HandleFrameMessage(FrameMessage message, std::intptr_t lParam,
                                     uint64_t generation);

  signals:
    void StateChanged();
    // The run of that generation is over: Busy is 0 again.
    void RunFinished(quint64 generation);

  private:
    void StartStage(StageKind kind);
    void OnWorkerFinished(uint64_t generation);
    void EndRun();
    void HideRunControls();
    int Ask(int captionId, int textId, MessageBoxKind kind, bool okOnly);

    CMainFrame& frame_;
    StageRunner runner_;
    HomeFormApi* form_ = nullptr;
    uint64_t generation_ = 0;
    int liveWorkers_ = 0;
    bool endReported_ = false;  // a worker sent UM_RUN_FINISHED / UM_MULTI_RUN_FINISHED
    QPointer<QThread> worker_;
    // The files the run reads, one shared lock each (platform/HeldPaths.h).
    std::vector<UniqueFd> sourceHolds_;
};

}  // namespace pelmora
