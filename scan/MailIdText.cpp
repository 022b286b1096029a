/*
 * Turns a mail's address texts into mail IDs: MailIdEntries cuts a text at each ";", trims blanks
 * from both ends and folds ASCII upper case, while MailIdTexts picks which texts of an item to
 * cut, in a fixed order, as views into the item.
 */
#include "scan/MailIdText.h"

#include "pst/PstItem.h"

namespace pelmora {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

void FoldMailIdCase(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

std::vector<std::string> MailIdEntries(std::string_view text) {
    std::vector<std::string> entries;
    while (!text.empty()) {
        // Without a ";" the whole rest is one entry and text becomes empty, which ends the loop;
        // "A; b;;" gives "a" and "b".
        const auto separator = text.find(';');
        std::string_view entry = text.substr(0, separator);
        text =
            separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
        while (!entry.empty() && IsBlank(entry.front())) entry.remove_prefix(1);
        while (!entry.empty() && IsBlank(entry.back())) entry.remove_suffix(1);
        if (entry.empty()) continue;
        entries.emplace_back(entry);
        FoldMailIdCase(entries.back());
    }
    return entries;
}

std::vector<std::string_view> MailIdTexts(const PstItem& item, const RecipientTypeFlags& flags) {
    std::vector<std::string_view> texts;
    // An item without a message yields no texts.
    if (!item.Message) return texts;
    const PstItemMessage& message = *item.Message;
    // A display text stands for the recipients of its type only when the table has none.
    const bool hasRows = !item.Recipients.empty();
    // With an empty recipient table no type counts as covered, so every display text is used
    // whatever the flags say.
    auto covered = [hasRows, &flags](int type) { return hasRows && flags[type] != 0; };
    auto add = [&texts](const Text& text) {
        if (text && !text->empty()) texts.emplace_back(*text);
    };
    if (!covered(1)) {
        add(message.DisplayTo                  ? message.DisplayTo
            : message.ReceivedRepresentingName ? message.ReceivedRepresentingName
                                               : message.ReceivedByEmailAddress);
    }
    // A sender name of three bytes or fewer is left out.
    if (!covered(0) && message.SentRepresentingName && message.SentRepresentingName->size() > 3) {
        add(message.SentRepresentingName);
    }
    if (!covered(2)) add(message.DisplayCc);
    if (!covered(3)) add(message.DisplayBcc);
    // Recipient rows are added whatever the flags, after the display texts.
    for (const ItemRecipient& recipient : item.Recipients) {
        add(recipient.DisplayName && !recipient.DisplayName->empty() ? recipient.DisplayName
                                                                     : recipient.EmailAddress);
    }
    return texts;
}

}  // namespace pelmora
