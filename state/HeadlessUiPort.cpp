/*
 * Stands in for the windowed UiPort and keeps its results as text. Most calls add one line to
 * events_, and all of them take the same mutex. A few calls also keep state the tests read back:
 * frame messages, questions asked, the failed-file lists, the appended log text and a flat list of
 * tree rows. Each getter returns a copy of its vector or string taken under the lock. After
 * UM_TREE_RESET the root row has handle 1, so inserts number on from 2.
 */
#include "state/HeadlessUiPort.h"

namespace pelmora {

namespace {
// Events name a control by its enum's integer value in decimal, not by a word.
std::string ControlName(FormControl control) { return std::to_string(static_cast<int>(control)); }
}  // namespace

// Used by the calls whose only effect is one event line; it takes the lock itself.
void HeadlessUiPort::Record(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

// Each message is kept twice: as its value in messages_ and as a text line with its lParam in
// events_.
std::intptr_t HeadlessUiPort::SendFrameMessage(FrameMessage message, std::intptr_t lParam) {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
    events_.push_back("message " + std::to_string(message) + " " + std::to_string(lParam));
    if (message == UM_TREE_RESET) {
        // Reset drops every earlier row and leaves the single root row (handle 1, parent 0, image
        // 11, state image 2). Its handle is returned as the message's result.
        tree_.assign(1, HeadlessTreeRow{1, 0, "Root Item", 11, 0, 2});
        return tree_.front().Item;
    }
    return 0;
}

int HeadlessUiPort::AskUser(const std::string& caption, const std::string& text,
                            MessageBoxKind kind, bool okOnly) {
    std::lock_guard lock(mutex_);
    asked_.push_back(caption + ": " + text);
    events_.push_back("ask " + std::to_string(static_cast<int>(kind)) +
                      (okOnly ? " ok " : " yesno ") + asked_.back());
    // An OK-only box always answers 1. A yes/no box gets answer_, which the constructor or
    // SetAnswer sets.
    return okOnly ? 1 : answer_;
}

void HeadlessUiPort::SetControlText(FormControl control, const std::string& text) {
    Record("text " + ControlName(control) + " " + text);
}
void HeadlessUiPort::ShowControl(FormControl control, bool visible) {
    Record((visible ? "show " : "hide ") + ControlName(control));
}
void HeadlessUiPort::SetProgressRange(FormControl bar, int lower, int upper) {
    Record("range " + ControlName(bar) + " " + std::to_string(lower) + " " + std::to_string(upper));
}
void HeadlessUiPort::SetProgressPosition(FormControl bar, int position) {
    Record("pos " + ControlName(bar) + " " + std::to_string(position));
}
void HeadlessUiPort::SetProgressStep(FormControl bar, int step) {
    Record("step " + ControlName(bar) + " " + std::to_string(step));
}
void HeadlessUiPort::StepProgress(FormControl bar) { Record("stepit " + ControlName(bar)); }
void HeadlessUiPort::EnableControl(FormControl control, bool enabled) {
    Record((enabled ? "enable " : "disable ") + ControlName(control));
}
int HeadlessUiPort::MailIdListCount() {
    std::lock_guard lock(mutex_);
    return mailIdListCount_;
}
void HeadlessUiPort::SetMailIdListCount(int count) {
    std::lock_guard lock(mutex_);
    mailIdListCount_ = count;
}

void HeadlessUiPort::AppendLogText(const std::string& text) {
    std::lock_guard lock(mutex_);
    log_ += text;
}
std::string HeadlessUiPort::LogText() const {
    std::lock_guard lock(mutex_);
    return log_;
}
void HeadlessUiPort::ClearJobList() { Record("clear job list"); }
// Each call replaces all three lists from the last call, and the event line gives only the number
// of paths.
void HeadlessUiPort::ShowFailedFiles(const std::vector<std::string>& paths,
                                     const std::vector<std::string>& reasons,
                                     const std::vector<int>& reasonIds) {
    std::lock_guard lock(mutex_);
    failedFiles_ = paths;
    failedReasons_ = reasons;
    failedReasonIds_ = reasonIds;
    events_.push_back("failed files " + std::to_string(paths.size()));
}
std::vector<std::string> HeadlessUiPort::FailedFilesShown() const {
    std::lock_guard lock(mutex_);
    return failedFiles_;
}
std::vector<std::string> HeadlessUiPort::FailedReasonsShown() const {
    std::lock_guard lock(mutex_);
    return failedReasons_;
}
std::vector<int> HeadlessUiPort::FailedReasonIdsShown() const {
    std::lock_guard lock(mutex_);
    return failedReasonIds_;
}

TreeItemHandle HeadlessUiPort::InsertTreeItem(TreeItemHandle parent, const std::string& label,
                                              int image) {
    std::lock_guard lock(mutex_);
    // A handle is the row's 1-based position, so handle n is tree_[n - 1]. This holds because rows
    // are only appended, or all replaced by a reset. After a reset the first insert gets 2.
    const TreeItemHandle item = static_cast<TreeItemHandle>(tree_.size()) + 1;
    tree_.push_back(HeadlessTreeRow{item, parent, label, image, 0, 0});
    events_.push_back("tree " + std::to_string(parent) + " " + std::to_string(image) + " " + label);
    return item;
}
void HeadlessUiPort::SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                                       bool) {
    std::lock_guard lock(mutex_);
    // Handles outside 1..size, 0 among them, are ignored. holdsItems is unused, and this call
    // records no event.
    if (item < 1 || static_cast<std::size_t>(item) > tree_.size()) return;
    tree_[item - 1].FolderId = folderId;
    tree_[item - 1].StateImage = stateImage;
}
std::vector<HeadlessTreeRow> HeadlessUiPort::TreeRows() const {
    std::lock_guard lock(mutex_);
    return tree_;
}

void HeadlessUiPort::SetAnswer(int answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}
std::vector<std::string> HeadlessUiPort::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}
std::vector<std::string> HeadlessUiPort::Asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}
std::vector<FrameMessage> HeadlessUiPort::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

}  // namespace pelmora
