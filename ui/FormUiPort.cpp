/*
 * Passes a worker's UiPort calls to the home form or to the frame's port. Calls that change
 * controls go through Post to the form's thread, tree insertion waits for its handle, and frame
 * messages and questions go straight to frameSide_. form_ is a QPointer, so once the form is
 * destroyed it reads null and form calls are dropped.
 */
#include "ui/FormUiPort.h"

#include <QThread>

#include "ui/HomeForm.h"

namespace pelmora {

FormUiPort::FormUiPort(UiPort& frameSide, CHomeForm* form) : form_(form), frameSide_(frameSide) {}

// Runs call on the form's thread after everything posted before it; dropped once the form is
// gone. A call made on the form's own thread runs at once.
template <typename Call>
void FormUiPort::Post(Call call) {
    CHomeForm* form = form_.data();
    if (form == nullptr) return;
    if (QThread::currentThread() == form->thread()) {
        call(*form);
        return;
    }
    // With form as the context object, Qt runs the functor in posting order on the form's thread
    // and discards it if the form is deleted first.
    QMetaObject::invokeMethod(form, [form, call] { call(*form); }, Qt::QueuedConnection);
}

std::intptr_t FormUiPort::SendFrameMessage(FrameMessage message, std::intptr_t lParam) {
    return frameSide_.SendFrameMessage(message, lParam);
}

int FormUiPort::AskUser(const std::string& caption, const std::string& text, MessageBoxKind kind,
                        bool okOnly) {
    return frameSide_.AskUser(caption, text, kind, okOnly);
}

void FormUiPort::SetControlText(FormControl control, const std::string& text) {
    // Converted before posting: the lambda owns its copy, since the caller's string may be gone by
    // the time the call runs.
    const QString shown = QString::fromStdString(text);
    Post([control, shown](CHomeForm& form) { form.SetControlText(control, shown); });
}

void FormUiPort::ShowControl(FormControl control, bool visible) {
    Post([control, visible](CHomeForm& form) { form.ShowControl(control, visible); });
}

void FormUiPort::SetProgressRange(FormControl bar, int lower, int upper) {
    Post([bar, lower, upper](CHomeForm& form) { form.SetProgressRange(bar, lower, upper); });
}

void FormUiPort::SetProgressPosition(FormControl bar, int position) {
    Post([bar, position](CHomeForm& form) { form.SetProgressPosition(bar, position); });
}

void FormUiPort::SetProgressStep(FormControl bar, int step) {
    Post([bar, step](CHomeForm& form) { form.SetProgressStep(bar, step); });
}

void FormUiPort::StepProgress(FormControl bar) {
    Post([bar](CHomeForm& form) { form.StepProgress(bar); });
}

TreeItemHandle FormUiPort::InsertTreeItem(TreeItemHandle parent, const std::string& label,
                                          int image) {
    CHomeForm* form = form_.data();
    if (form == nullptr) return 0;
    const QString shown = QString::fromStdString(label);
    // Direct on the form's own thread, because a blocking queued call made there would deadlock.
    if (QThread::currentThread() == form->thread()) return form->InsertTreeItem(parent, shown, image);
    // The worker needs the new item's handle: it waits, the user-interface thread never does.
    TreeItemHandle item = 0;
    QMetaObject::invokeMethod(
        form, [form, parent, shown, image, &item] { item = form->InsertTreeItem(parent, shown, image); },
        Qt::BlockingQueuedConnection);
    return item;
}

void FormUiPort::SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage) {
    Post([item, folderId, stateImage](CHomeForm& form) {
        form.SetTreeItemFolder(item, folderId, stateImage);
    });
}

}  // namespace pelmora
