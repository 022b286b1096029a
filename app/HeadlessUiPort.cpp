/*
 * Records each UI call as a line of text instead of showing anything, so the calls a run made can
 * be read back afterwards through Events and Messages. One mutex guards the events, the messages
 * and the answer, so workers may record while another thread reads.
 */
#include "app/HeadlessUiPort.h"

namespace pelmora {

namespace {
// A control appears as its enum number, so events read like "range <number> 0 100".
std::string ControlName(FormControl control) { return std::to_string(static_cast<int>(control)); }
}  // namespace

void HeadlessUiPort::Record(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

std::intptr_t HeadlessUiPort::SendFrameMessage(FrameMessage message, std::intptr_t lParam) {
    std::lock_guard lock(mutex_);
    // Messages are kept twice: as their ids for Messages, and as a text event with lParam.
    messages_.push_back(message);
    events_.push_back("message " + std::to_string(message) + " " + std::to_string(lParam));
    // Always answers 0, whatever the message.
    return 0;
}

int HeadlessUiPort::AskUser(const std::string& caption, const std::string& text,
                            MessageBoxKind kind, bool okOnly) {
    std::lock_guard lock(mutex_);
    events_.push_back("ask " + std::to_string(static_cast<int>(kind)) + (okOnly ? " ok " : " yesno ") +
                      caption + ": " + text);
    // An OK-only question is always answered 1; a yes/no one gets whatever SetAnswer last stored.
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

void HeadlessUiPort::SetAnswer(int answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}
std::vector<std::string> HeadlessUiPort::Events() const {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so the caller reads it while recording goes on.
    return events_;
}
std::vector<FrameMessage> HeadlessUiPort::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

}  // namespace pelmora
