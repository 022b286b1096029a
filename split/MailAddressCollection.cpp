// Collects the mail addresses of every mail the scan keeps into the frame's set, from which
// the user picks the addresses of a split by mail ID.
#include <new>

#include "app/state/MainFrame.h"
#include "pst/PstItem.h"
#include "split/PstSplitEngine.h"

namespace pelmora {

void PstSplitEngine::CollectMailAddresses(const PstItem& item) {
    if (!item.Message || !MainFrame) return;
    CMainFrame& frame = *MainFrame;
    const PstItemMessage& message = *item.Message;
    const bool hasRows = !item.Recipients.empty();
    auto covered = [hasRows](int32_t flag) { return hasRows && flag != 0; };
    auto collect = [&frame](const Text& text) {
        if (text) frame.CollectMailIds(*text);
    };
    try {
        if (!covered(HasToRecipient)) {
            collect(message.DisplayTo                  ? message.DisplayTo
                    : message.ReceivedRepresentingName ? message.ReceivedRepresentingName
                                                       : message.ReceivedByEmailAddress);
        }
        if (!covered(HasOriginatorRecipient) && message.SentRepresentingName &&
            message.SentRepresentingName->size() > 3) {
            collect(message.SentRepresentingName);
        }
        if (!covered(HasCcRecipient)) collect(message.DisplayCc);
        if (!covered(HasBccRecipient)) collect(message.DisplayBcc);
        for (const ItemRecipient& recipient : item.Recipients) {
            if (recipient.DisplayName && !recipient.DisplayName->empty()) {
                collect(recipient.DisplayName);
            } else {
                collect(recipient.EmailAddress);
            }
        }
    } catch (const std::bad_alloc&) {
        // The item's addresses are dropped; the extraction goes on.
    }
}

}  // namespace pelmora
