// The two engine routines the writers of both layouts share.
#include "split/PstSplitEngine.h"
#include "state/MailIdText.h"

namespace pelmora {

void PstSplitEngine::SplitRecipientString(std::string_view text, RecipientKind kind) {
    for (const std::string_view entry : AddressTextEntries(text)) {
        recipient record;
        record.Kind = kind;
        record.Name = std::string(entry);
        // A name holding "@" is taken for an Internet address; any other is an address-book
        // name without an address.
        if (entry.find('@') != std::string_view::npos) {
            record.Address = record.Name;
            record.AddressType = "SMTP";
        } else {
            record.AddressType = "EX";
        }
        Item.Recipients.push_back(std::move(record));
    }
}

void PstSplitEngine::QueueTempFileForDeletion(std::forward_list<std::string>& list,
                                              std::string path) {
    list.push_front(std::move(path));
}

}  // namespace pelmora
