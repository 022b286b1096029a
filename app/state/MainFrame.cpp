#include "app/state/MainFrame.h"

#include <string_view>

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


int ShowMessageDialog(CMainFrame& frame, const std::string& caption, const std::string& text,
                      MessageBoxKind kind, bool okOnly) {
    frame.MessageBoxResult = -1;
    frame.MessageBoxResult = frame.Ui.AskUser(caption, text, kind, okOnly);
    return frame.MessageBoxResult;
}

}  // namespace pelmora
