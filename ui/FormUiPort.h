#pragma once
// The UI port a worker is given while the home form is shown: the form's controls are driven
// on the user-interface thread (queued; blocking only where an answer is needed), the frame's
// messages and questions go to the frame's own port.
#include <QPointer>

#include "app/state/UiPort.h"

namespace pelmora {

class CHomeForm;

class FormUiPort : public UiPort {
public:
    explicit FormUiPort(UiPort& frameSide, CHomeForm* form = nullptr);
    // The frame holds its port from its construction on; the form comes later.
    void AttachForm(CHomeForm& form) { form_ = &form; }

    std::intptr_t SendFrameMessage(FrameMessage message, std::intptr_t lParam) override;
    int AskUser(const std::string& caption, const std::string& text, MessageBoxKind kind,
                bool okOnly) override;
    void SetControlText(FormControl control, const std::string& text) override;
    void ShowControl(FormControl control, bool visible) override;
    void SetProgressRange(FormControl bar, int lower, int upper) override;
    void SetProgressPosition(FormControl bar, int position) override;
    void SetProgressStep(FormControl bar, int step) override;
    void StepProgress(FormControl bar) override;
    TreeItemHandle InsertTreeItem(TreeItemHandle parent, const std::string& label,
                                  int image) override;
    void SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage) override;

private:
    template <typename Call>
    void Post(Call call);

    QPointer<CHomeForm> form_;
    UiPort& frameSide_;
};

}  // namespace pelmora
