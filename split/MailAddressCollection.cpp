// Collects the mail addresses of every mail the scan keeps into the frame's set, from which
// the user picks the addresses of a split by mail ID.
#include <new>

#include "pst/PstItem.h"
#include "split/MailIdTexts.h"
#include "split/PstSplitEngine.h"
#include "state/MailIdText.h"
#include "state/MainFrame.h"

namespace pelmora {

std::vector<std::string_view> MailIdTexts(const PstItem& item, const RecipientTypeFlags& flags) {
    std::vector<std::string_view> texts;
    if (!item.Message) return texts;
    const PstItemMessage& message = *item.Message;
    // A display text stands for the recipients of its type only when the table has none.
    const bool hasRows = !item.Recipients.empty();
    auto covered = [hasRows, &flags](int type) { return hasRows && flags[type]; };
    auto add = [&texts](const Text& text) {
        if (text && !text->empty()) texts.emplace_back(*text);
    };
    if (!covered(1)) {
        add(message.DisplayTo                  ? message.DisplayTo
            : message.ReceivedRepresentingName ? message.ReceivedRepresentingName
                                               : message.ReceivedByEmailAddress);
    }
    if (!covered(0) && message.SentRepresentingName && message.SentRepresentingName->size() > 3) {
        add(message.SentRepresentingName);
    }
    if (!covered(2)) add(message.DisplayCc);
    if (!covered(3)) add(message.DisplayBcc);
    for (const ItemRecipient& recipient : item.Recipients) {
        add(recipient.DisplayName && !recipient.DisplayName->empty() ? recipient.DisplayName
                                                                     : recipient.EmailAddress);
    }
    return texts;
}

std::vector<std::string> MailIdEntriesOf(const PstItem& item, const RecipientTypeFlags& covered) {
    std::vector<std::string> entries;
    try {
        for (std::string_view text : MailIdTexts(item, covered)) {
            for (std::string& entry : MailIdEntries(text)) entries.push_back(std::move(entry));
        }
    } catch (const std::bad_alloc&) {
        entries.clear();  // the item's addresses are dropped; the extraction goes on
    }
    return entries;
}

void PstSplitEngine::CollectMailAddresses(const PstItem& item) {
    if (!MainFrame) return;
    AddMailIds(MailIdEntriesOf(item, {Item.HasOriginatorRecipient, Item.HasToRecipient,
                                      Item.HasCcRecipient, Item.HasBccRecipient}));
}

void PstSplitEngine::AddMailIds(std::span<const std::string> entries) {
    if (!MainFrame) return;
    try {
        MainFrame->AddMailIds(entries);
    } catch (const std::bad_alloc&) {
        // The item's addresses are dropped; the extraction goes on.
    }
}

}  // namespace pelmora
