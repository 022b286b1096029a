// The two engine routines the writers of both layouts share.
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void PstSplitEngine::SplitRecipientString(std::string_view text, int32_t kind) {
    while (!text.empty()) {
        const auto separator = text.find(';');
        std::string_view entry = text.substr(0, separator);
        text =
            separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
        while (!entry.empty() && IsBlank(entry.front())) entry.remove_prefix(1);
        while (!entry.empty() && IsBlank(entry.back())) entry.remove_suffix(1);
        if (entry.empty()) continue;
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
        Recipients.push_back(std::move(record));
    }
}

void PstSplitEngine::QueueTempFileForDeletion(std::forward_list<std::string>& list,
                                              std::string path) {
    list.push_front(std::move(path));
}

}  // namespace pelmora
