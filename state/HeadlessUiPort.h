#pragma once
// A UiPort without windows: every call is recorded as one line of text, questions get a
// preset answer. Used by the tests and by pelmora-harness.
#include <mutex>
#include <string>
#include <vector>

#include "state/UiPort.h"

namespace pelmora {

// One row of the recorded folder tree.
struct HeadlessTreeRow {
    TreeItemHandle Item = 0;
    TreeItemHandle Parent = 0;
    std::string Label;
    int Image = 0;
    uint64_t FolderId = 0;
    int StateImage = 0;
};

class HeadlessUiPort : public UiPort {
  public:
    explicit HeadlessUiPort(int answer = 1) : answer_(answer) {}

    std::intptr_t SendFrameMessage(FrameMessage message, std::intptr_t lParam) override;
    int AskUser(const std::string& caption, const std::string& text, MessageBoxKind kind,
                bool okOnly) override;
    void SetControlText(FormControl control, const std::string& text) override;
    void ShowControl(FormControl control, bool visible) override;
    void SetProgressRange(FormControl bar, int lower, int upper) override;
    void SetProgressPosition(FormControl bar, int position) override;
    void SetProgressStep(FormControl bar, int step) override;
    void StepProgress(FormControl bar) override;
    void EnableControl(FormControl control, bool enabled) override;
    int MailIdListCount() override;
    void AppendLogText(const std::string& text) override;
    void ClearJobList() override;
    void ShowFailedFiles(const std::vector<std::string>& paths,
                         const std::vector<std::string>& reasons = {},
                         const std::vector<int>& reasonIds = {}) override;
    // The log report as appended so far, and the failed files of the last dialog with the
    // string id of each one's reason.
    std::string LogText() const;
    std::vector<std::string> FailedFilesShown() const;
    std::vector<std::string> FailedReasonsShown() const;
    std::vector<int> FailedReasonIdsShown() const;
    void SetMailIdListCount(int count);
    TreeItemHandle InsertTreeItem(TreeItemHandle parent, const std::string& label,
                                  int image) override;
    void SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                           bool holdsItems) override;
    // The tree in insertion order; the root item first after a reset.
    std::vector<HeadlessTreeRow> TreeRows() const;

    void SetAnswer(int answer);
    std::vector<std::string> Events() const;
    // What each message box said, "caption: text", in order.
    std::vector<std::string> Asked() const;
    std::vector<FrameMessage> Messages() const;

  private:
    void Record(std::string event);

    mutable std::mutex mutex_;
    int answer_;
    std::vector<std::string> events_;
    std::vector<FrameMessage> messages_;
    std::vector<HeadlessTreeRow> tree_;
    std::string log_;
    std::vector<std::string> failedFiles_;
    std::vector<std::string> failedReasons_;
    std::vector<int> failedReasonIds_;
    std::vector<std::string> asked_;
    int mailIdListCount_ = 0;
};

}  // namespace pelmora
