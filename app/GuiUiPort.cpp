#include "app/GuiUiPort.h"

#include <QThread>
#include <QWidget>

#include "app/AppStrings.h"
#include "app/HomeFormApi.h"
#include "app/state/MainFrame.h"
#include "app/state/PauseGate.h"

namespace pelmora {
namespace {
thread_local uint64_t tGeneration = 0;
}  // namespace

GuiUiPort::GuiUiPort(QObject* parent) : QObject(parent) {}

void GuiUiPort::SetThreadGeneration(uint64_t generation) { tGeneration = generation; }

void GuiUiPort::SetForm(HomeFormApi* form, QWidget* widget) {
    form_ = form;
    formWidget_ = widget;
}

HomeFormApi* GuiUiPort::Form() const { return formWidget_ ? form_ : nullptr; }

bool GuiUiPort::OnGuiThread() const { return QThread::currentThread() == thread(); }

template <typename F>
auto GuiUiPort::Call(F f) -> decltype(f()) {
    using Result = decltype(f());
    if (OnGuiThread()) return f();
    if (gate_ != nullptr) gate_->Pass();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

template <typename F>
void GuiUiPort::Post(F f) {
    if (OnGuiThread()) {
        f();
        return;
    }
    if (gate_ != nullptr) gate_->Pass();
    QMetaObject::invokeMethod(this, f, Qt::QueuedConnection);
}

template <typename F>
void GuiUiPort::WithForm(F f) {
    Post([this, f] {
        if (HomeFormApi* form = Form()) f(*form);
    });
}

std::intptr_t GuiUiPort::SendFrameMessage(FrameMessage message, std::intptr_t lParam) {
    const uint64_t generation = tGeneration;
    if (message == UM_ITEM_WRITTEN && !OnGuiThread()) {
        // Sent after every mail, and nothing the frame does with it comes back to the
        // writer: waiting for the frame's answer would tie the split's pace to the
        // user-interface thread. The notice is posted; while one is still on its way the
        // next is folded into it, so a busy frame never gathers a queue of them. It carries no
        // engine: the worker may have moved on or ended before it arrives.
        if (gate_ != nullptr) gate_->Pass();
        if (itemWrittenPending_.exchange(true)) return 0;
        QMetaObject::invokeMethod(
            this,
            [this, message, generation] {
                itemWrittenPending_ = false;
                if (onMessage_) onMessage_(message, 0, generation);
            },
            Qt::QueuedConnection);
        return 0;
    }
    return Call([this, message, lParam, generation]() -> std::intptr_t {
        return onMessage_ ? onMessage_(message, lParam, generation) : 0;
    });
}

int GuiUiPort::AskUser(const std::string& caption, const std::string& text, MessageBoxKind kind,
                       bool okOnly) {
    return Call([this, caption, text, kind, okOnly]() -> int {
        if (!onAsk_) return okOnly ? -1 : 2;
        return onAsk_(QString::fromStdString(caption), QString::fromStdString(text), kind, okOnly);
    });
}

void GuiUiPort::SetControlText(FormControl control, const std::string& text) {
    WithForm([control, text](HomeFormApi& form) {
        form.SetControlText(control, QString::fromStdString(text));
    });
}
void GuiUiPort::ShowControl(FormControl control, bool visible) {
    WithForm([control, visible](HomeFormApi& form) { form.ShowControl(control, visible); });
}
void GuiUiPort::SetProgressRange(FormControl bar, int lower, int upper) {
    WithForm([bar, lower, upper](HomeFormApi& form) { form.SetProgressRange(bar, lower, upper); });
}
void GuiUiPort::SetProgressPosition(FormControl bar, int position) {
    WithForm([bar, position](HomeFormApi& form) { form.SetProgressPosition(bar, position); });
}
void GuiUiPort::SetProgressStep(FormControl bar, int step) {
    WithForm([bar, step](HomeFormApi& form) { form.SetProgressStep(bar, step); });
}
void GuiUiPort::StepProgress(FormControl bar) {
    WithForm([bar](HomeFormApi& form) { form.StepProgress(bar); });
}

TreeItemHandle GuiUiPort::InsertTreeItem(TreeItemHandle parent, const std::string& label,
                                         int image) {
    return Call([this, parent, label, image]() -> TreeItemHandle {
        HomeFormApi* form = Form();
        return form ? form->InsertTreeItem(parent, QString::fromStdString(label), image) : 0;
    });
}

void GuiUiPort::SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage) {
    WithForm([item, folderId, stateImage](HomeFormApi& form) {
        form.SetTreeItemFolder(item, folderId, stateImage);
    });
}

void GuiUiPort::EnableControl(FormControl control, bool enabled) {
    WithForm([control, enabled](HomeFormApi& form) { form.EnableControl(control, enabled); });
}

int GuiUiPort::MailIdListCount() {
    return Call([this]() -> int {
        HomeFormApi* form = Form();
        return form ? form->MailIdListCount() : 0;
    });
}

// The log and the job list are read by the user-interface thread between runs; the worker's
// changes reach them in order, ahead of the end of its run.
void GuiUiPort::AppendLogText(const std::string& text) {
    Post([this, text] {
        if (frame_ != nullptr) frame_->Run.LogText += text;
    });
}

void GuiUiPort::ClearJobList() {
    Post([this] {
        if (frame_ != nullptr) frame_->ClearSplitJobList();
    });
}

void GuiUiPort::ShowFailedFiles(const std::vector<std::string>& paths) {
    QStringList list;
    for (const std::string& path : paths) list << QString::fromStdString(path);
    Call([this, list] {
        HomeFormApi* form = Form();
        if (form != nullptr && form->ShowFailedFiles(list)) return;
        if (onFailed_) onFailed_(list);
    });
}

std::string GuiUiPort::Text(int id) { return AppString(id).toStdString(); }

}  // namespace pelmora
