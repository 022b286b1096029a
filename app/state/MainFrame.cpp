#include "app/state/MainFrame.h"

namespace pelmora {

int ShowMessageDialog(CMainFrame& frame, const std::string& caption, const std::string& text,
                      MessageBoxKind kind, bool okOnly) {
    frame.MessageBoxResult = -1;
    frame.MessageBoxResult = frame.Ui.AskUser(caption, text, kind, okOnly);
    return frame.MessageBoxResult;
}

}  // namespace pelmora
