// The mail-ID filter's test of one address text.
#include <algorithm>

#include "app/state/MainFrame.h"
#include "scan/MailIdText.h"

namespace pelmora {

// Returns true as soon as one entry parsed from the text equals a selected mail ID exactly. Empty
// text gives false, and so does a stop request seen before or during the loop.
bool CMainFrame::MatchesSelectedMailIds(std::string_view text) const {
    if (text.empty() || StopRequested != 0) return false;
    for (const std::string& entry : MailIdEntries(text)) {
        if (StopRequested != 0) return false;
        if (std::find(SelectedMailIds.begin(), SelectedMailIds.end(), entry) !=
            SelectedMailIds.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace pelmora
