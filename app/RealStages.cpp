#include "app/RealStages.h"

#include "split/ProgressThread.h"
#include "state/MainFrame.h"
#include "writers/LayoutItemWriters.h"

namespace pelmora {

void RunEngineStage(CMainFrame& frame, StageKind kind) {
    LayoutItemWriters ansiWriters(PstFormat::Ansi);
    LayoutItemWriters unicodeWriters(PstFormat::Unicode);
    CProgressThread driver(frame);
    driver.AnsiWriters = &ansiWriters;
    driver.UnicodeWriters = &unicodeWriters;
    switch (kind) {
        case StageKind::IndexScan:
            driver.SetScanTarget(&frame.Ui);
            break;
        case StageKind::TreeOrSplit:
            driver.NotifyWindow = true;
            break;
        case StageKind::MultiJob:
            // The form has set JobSettings::MultiPstMode and filled the job list.
            break;
    }
    // The worker thread is the run controller's; the driver runs on it.
    driver.Run();
}

}  // namespace pelmora
