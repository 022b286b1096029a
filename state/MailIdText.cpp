/*
 * Cuts an address text at each ';' into trimmed, non-empty views, then copies each and lower-cases
 * its ASCII letters into a mail ID. The scan's collection and the split's filter both go through
 * MailIdEntries, so both sides cut and fold in the same way.
 */
#include "state/MailIdText.h"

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

std::vector<std::string_view> AddressTextEntries(std::string_view text) {
    std::vector<std::string_view> entries;
    while (!text.empty()) {
        const auto separator = text.find(';');
        std::string_view entry = text.substr(0, separator);
        // Example: " a@x; ;B@Y " gives the views "a@x" and "B@Y", because the blank middle entry
        // is dropped. MailIdEntries then folds the second view to "b@y".
        text =
            separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
        while (!entry.empty() && IsBlank(entry.front())) entry.remove_prefix(1);
        while (!entry.empty() && IsBlank(entry.back())) entry.remove_suffix(1);
        if (!entry.empty()) entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> MailIdEntries(std::string_view text) {
    std::vector<std::string> entries;
    for (const std::string_view entry : AddressTextEntries(text)) {
        entries.emplace_back(entry);
        FoldMailIdCase(entries.back());
    }
    return entries;
}

}  // namespace pelmora
