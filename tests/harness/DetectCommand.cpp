// detect FILE: prints {"format": 0|1|2, "pages4k": true|false, "confirm": true|false}; confirm:
// the layout came partly from the header's node B-tree and the scan checks it.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "harness/HarnessCommands.h"
#include "scan/LayoutDetection.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace pelmora::harness {

int DetectCommand(const Arguments& args) {
    if (args.size() != 1) {
        return UsageError("detect");
    }
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    const int32_t format = DetectPstFormat(frame, args[0]);
    nlohmann::json line = {{"format", format},
                           {"pages4k", frame.Scan.Uses4kPages},
                           {"confirm", frame.Scan.LayoutToConfirm}};
    std::printf("%s\n", line.dump().c_str());
    return 0;
}

}  // namespace pelmora::harness
