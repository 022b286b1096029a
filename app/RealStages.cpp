#include "app/RealStages.h"

#include "app/state/MainFrame.h"
#include "scan/ScanPstIndex.h"
#include "split/PstSplitEngine.h"

namespace pelmora {

void RunEngineStage(CMainFrame& frame, StageKind kind) {
    UiPort& ui = frame.Ui;
    switch (kind) {
        case StageKind::IndexScan:
            ScanPstIndex(frame, frame.ScanPstPath);
            break;
        case StageKind::TreeOrSplit: {
            // The scan-mode run builds the tree and the address list; with SplitRun set it
            // extracts the index and hands over to the split.
            PstSplitEngine engine;
            engine.LegacyCodePage = frame.LegacyCodePage;
            engine.ScanPstFile(frame);
            break;
        }
        case StageKind::MultiJob:
            ShowMessageDialog(frame, "Pelmora", "Multiple-PST jobs are not supported yet.",
                              MessageBoxKind::Information, true);
            frame.RunEnded = 1;
            break;
    }
    if (frame.CancelRequested != 0 || frame.StopRequested != 0) {
        ui.ShowControl(FormControl::StatusLine, false);
        ui.ShowControl(FormControl::ProgressBar, false);
        ui.ShowControl(FormControl::BusyAnimation, false);
        ui.ShowControl(FormControl::StopButton, false);
        ui.ShowControl(FormControl::SplitButton, true);
    }
    if (frame.RunEnded != 0) {
        ui.SendFrameMessage(frame.App.MultiPstMode != 0 ? UM_MULTI_RUN_FINISHED : UM_RUN_FINISHED,
                            0);
    }
}

}  // namespace pelmora
