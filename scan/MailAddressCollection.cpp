// Collects the mail addresses of every mail the scan keeps into the frame's set, from which
// the user picks the addresses of a split by mail ID.
#include <new>

#include "app/state/MainFrame.h"
#include "pst/PstItem.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

void CMainFrame::CollectMailIds(std::string text) {
    if (text.empty() || StopRequested != 0) return;
    // Addresses are kept in ASCII lower case, the folding the mail-ID filter applies too.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    std::string_view rest(text);
    while (!rest.empty()) {
        if (StopRequested != 0) return;
        const auto separator = rest.find(';');
        std::string entry = Trimmed(rest.substr(0, separator));
        rest =
            separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
        // Empty entries and known addresses are passed over; the rest of the text still counts.
        if (!entry.empty()) ScannedMailIds.try_emplace(entry, entry);
    }
}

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
