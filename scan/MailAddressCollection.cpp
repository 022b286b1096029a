// Collects the mail addresses of every mail the scan keeps into the frame's set, from which
// the user picks the addresses of a split by mail ID.
#include <new>

#include "app/state/MainFrame.h"
#include "pst/PstItem.h"
#include "scan/MailIdText.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
void CMainFrame::CollectMailIds(std::string text) {
    if (text.empty() || StopRequested != 0) return;
    for (std::string& entry : MailIdEntries(text)) {
        if (StopRequested != 0) return;
        // Known addresses are passed over; the rest of the text still counts.
        ScannedMailIds.try_emplace(entry, entry);
    }
}

void PstSplitEngine::CollectMailAddresses(const PstItem& item) {
    if (!MainFrame) return;
    try {
        const RecipientTypeFlags covered{HasOriginatorRecipient, HasToRecipient, HasCcRecipient,
                                         HasBccRecipient};
        for (std::string_view text : MailIdTexts(item, covered)) MainFrame->CollectMailIds(std::string(text));
    } catch (const std::bad_alloc&) {
        // The item's addresses are dropped; the extraction goes on.
    }
}

}  // namespace pelmora
