/*
 * Fills and queries the frame's mail-ID state, shows the message box, and makes and removes the
 * split's private temporary folder. CollectMailIds and MatchesSelectedMailIds both cut texts
 * through MailIdEntries, so collected IDs and the filter compare in the same folded form. Both
 * give up as soon as a stop is requested. RemoveSplitTempFolder acts only on a folder that
 * MakeSplitTempFolder has recorded.
 */
#include "state/MainFrame.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/CacheFolders.h"
#include "state/MailIdText.h"

namespace pelmora {
void CMainFrame::CollectMailIds(std::string_view text) {
    if (text.empty() || Run.StopRequested) return;
    AddMailIds(MailIdEntries(text));
}

void CMainFrame::AddMailIds(std::span<const std::string> entries) {
    for (const std::string& entry : entries) {
        if (Run.StopRequested) return;
        // Known addresses are passed over; the rest of the text still counts.
        Scan.ScannedMailIds.try_emplace(entry, entry);
    }
}

bool CMainFrame::MatchesSelectedMailIds(std::string_view text) const {
    if (text.empty() || Run.StopRequested) return false;
    // A stop requested part-way through answers false, so a stopped filter matches nothing.
    for (const std::string& entry : MailIdEntries(text)) {
        if (Run.StopRequested) return false;
        if (std::find(Job.SelectedMailIds.begin(), Job.SelectedMailIds.end(), entry) !=
            Job.SelectedMailIds.end()) {
            return true;
        }
    }
    return false;
}

int ShowMessageDialog(CMainFrame& frame, const std::string& caption, const std::string& text,
                      MessageBoxKind kind, bool okOnly) {
    // Reset first, so that while the box is open the field reads -1 rather than the previous box's
    // answer.
    frame.Run.MessageBoxResult = -1;
    frame.Run.MessageBoxResult = frame.Ui.AskUser(caption, text, kind, okOnly);
    return frame.Run.MessageBoxResult;
}

bool MakeSplitTempFolder(CMainFrame& frame) {
    namespace fs = std::filesystem;
    // Cleared before anything can fail, so every early false return leaves the field empty.
    frame.SplitTempFolder.clear();
    const fs::path cache = UserCacheFolder();
    std::error_code error;
    fs::create_directories(cache, error);
    if (error) return false;
    fs::permissions(cache, fs::perms::owner_all, fs::perm_options::replace, error);
    // mkdtemp makes the folder owner-only and never reuses an existing one.
    std::string folder = (cache / "split-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in folder's own buffer, so on success folder holds the
    // path that was made.
    if (::mkdtemp(folder.data()) == nullptr) return false;
    frame.SplitTempFolder = folder;
    return true;
}

void RemoveSplitTempFolder(CMainFrame& frame) {
    if (frame.SplitTempFolder.empty()) return;
    std::error_code ignored;
    // Removal errors are ignored; the field is cleared either way.
    std::filesystem::remove_all(frame.SplitTempFolder, ignored);
    frame.SplitTempFolder.clear();
}

}  // namespace pelmora
