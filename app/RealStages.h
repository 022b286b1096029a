#pragma once
// The stages of a run over the real engine, as the worker runs them.
#include "app/HomeFormApi.h"

namespace pelmora {

struct CMainFrame;

// Runs one stage on the calling (worker) thread through the split driver, with the item
// writers of both layouts: the index scan (which hands over to the next stage through
// UM_SCAN_FINISHED), the tree pass or the split over that index, or a whole multiple-PST job.
// The driver reports the run's end to the frame itself.
void RunEngineStage(CMainFrame& frame, StageKind kind);

}  // namespace pelmora
