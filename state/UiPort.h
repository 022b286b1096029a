#pragma once
// The engine's only window on the user interface. The GUI implements it with queued signals
// (blocking where an answer or a handled message is needed); tests and the harness use
// HeadlessUiPort, which records what was said.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "state/NamedStrings.h"
#include "state/StringTable.h"

namespace pelmora {

// Messages the worker and the engine send to the frame; the send returns after the frame
// has handled the message. UM_SPLIT_FINISHED carries kSplitIncomplete when the split did not
// run to its end (an output could not be opened, the index could not be read): the frame then
// does not say "Splitting completed.", the engine has told the user why; and
// kSplitMatchedNothing when a By Date split ran to its end and found no item within its dates:
// the frame says so in place of "Splitting completed.".
enum FrameMessage : int {
    UM_TREE_RESET = 1025,
    UM_TREE_SELECT = 1027,
    UM_ITEM_WRITTEN = 1029,
    UM_SCAN_FINISHED = 3032,
    UM_TREE_READY = 3033,
    UM_START_SPLIT = 3034,
    UM_SPLIT_FINISHED = 3036,
    UM_RUN_FINISHED = 3037,
    UM_MULTI_RUN_FINISHED = 3039,
};

inline constexpr std::intptr_t kSplitIncomplete = 1;
inline constexpr std::intptr_t kSplitMatchedNothing = 2;

// An item of the home form's folder tree, as the port numbers it; 0 is none (the top level).
using TreeItemHandle = std::intptr_t;

enum class MessageBoxKind : int { Information = 1, Question = 2, Warning = 3, Stop = 4 };

// Home-form controls that a run drives while it works.
enum class FormControl : int {
    StatusLine = 1083,
    SecondStatusLine = 1054,
    ProgressBar = 1006,
    SecondProgressBar = 1053,
    StopButton = 1011,
    SplitButton = 1074,
    BusyAnimation = 1107,
    DestinationEdit = 1004,
    MailIdList = 1073,
    MailIdSearchEdit = 1089,
    FindButton = 1078,
    SelectAllButton = 1090,
    UnselectAllButton = 1092,
};

class UiPort {
  public:
    virtual ~UiPort() = default;

    virtual std::intptr_t SendFrameMessage(FrameMessage message, std::intptr_t lParam) = 0;
    // Modal box; returns 1 for Yes or OK, 2 for No or closing.
    virtual int AskUser(const std::string& caption, const std::string& text, MessageBoxKind kind,
                        bool okOnly) = 0;

    virtual void SetControlText(FormControl control, const std::string& text) = 0;
    virtual void ShowControl(FormControl control, bool visible) = 0;
    virtual void SetProgressRange(FormControl bar, int lower, int upper) = 0;
    virtual void SetProgressPosition(FormControl bar, int position) = 0;
    virtual void SetProgressStep(FormControl bar, int step) = 0;
    virtual void StepProgress(FormControl bar) = 0;
    virtual void EnableControl(FormControl control, bool enabled) = 0;
    // Rows of the home form's mail-ID list.
    virtual int MailIdListCount() = 0;

    // The log report and the job list belong to the GUI thread: a worker appends to the log
    // and asks for the finished job's list to be freed through these calls.
    virtual void AppendLogText(const std::string& text) = 0;
    virtual void ClearJobList() = 0;
    // The modal list of a job's files whose split failed, or that gave no item within their
    // dates, each with why when reasons holds one for it, and that reason's string id when
    // reasonIds does; returns when the user closes it.
    virtual void ShowFailedFiles(const std::vector<std::string>& paths,
                                 const std::vector<std::string>& reasons = {},
                                 const std::vector<int>& reasonIds = {}) = 0;

    // Folder tree. UM_TREE_RESET empties the tree and answers the new root item "Root Item".
    // InsertTreeItem adds a folder row under parent, sorted among its siblings by label, with
    // an icon of the tree's image list; SetTreeItemFolder ties the row to its folder id, gives
    // it a check-box state image (1 clear, 2 ticked, 3 partly ticked) and says whether the
    // folder holds items of its own.
    virtual TreeItemHandle InsertTreeItem(TreeItemHandle parent, const std::string& label,
                                          int image) = 0;
    virtual void SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                                   bool holdsItems) = 0;

    // The text of a string id in the user's language; may be called from any thread. Here, and
    // wherever a language lacks the text, it is the English one of the string table.
    virtual std::string Text(int id) { return std::string(EnglishText(id)); }
};

// A string id's text in the port's language, its %1, %2 ... filled from args.
inline std::string UiText(UiPort& ui, int id, std::initializer_list<std::string_view> args = {}) {
    return FillPlaceholders(ui.Text(id), args);
}

// The form as it is between runs: Split offered, no progress.
inline void ShowIdleForm(UiPort& ui) {
    ui.ShowControl(FormControl::StopButton, false);
    ui.ShowControl(FormControl::SplitButton, true);
    ui.ShowControl(FormControl::ProgressBar, false);
    ui.ShowControl(FormControl::StatusLine, false);
}

}  // namespace pelmora
