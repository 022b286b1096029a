#pragma once
// The stages of a run over the real engine, as the worker runs them.
#include "app/HomeFormApi.h"

namespace pelmora {

struct CMainFrame;

// Runs one stage on the calling (worker) thread and, at its end, reports the end of the run
// to the frame when the run is over, as the worker does.
void RunEngineStage(CMainFrame& frame, StageKind kind);

}  // namespace pelmora
