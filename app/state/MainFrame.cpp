#include "app/state/MainFrame.h"

#include <algorithm>
#include <string_view>

#include "app/state/MailIdText.h"

namespace pelmora {
void CMainFrame::CollectMailIds(std::string text) {
    if (text.empty() || StopRequested != 0) return;
    for (std::string& entry : MailIdEntries(text)) {
        if (StopRequested != 0) return;
        // Known addresses are passed over; the rest of the text still counts.
        ScannedMailIds.try_emplace(entry, entry);
    }
}

bool CMainFrame::MatchesSelectedMailIds(std::string_view text) const {
    if (text.empty() || StopRequested != 0) return false;
    for (const std::string& entry : MailIdEntries(text)) {
        if (StopRequested != 0) return false;
        if (std::find(SelectedMailIds.begin(), SelectedMailIds.end(), entry) != SelectedMailIds.end()) {
            return true;
        }
    }
    return false;
}

int ShowMessageDialog(CMainFrame& frame, const std::string& caption, const std::string& text,
                      MessageBoxKind kind, bool okOnly) {
    frame.MessageBoxResult = -1;
    frame.MessageBoxResult = frame.Ui.AskUser(caption, text, kind, okOnly);
    return frame.MessageBoxResult;
}

}  // namespace pelmora
