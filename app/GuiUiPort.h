#pragma once
// The engine's UiPort in the program. Calls made on the user-interface thread run at once.
// Calls from a worker first pass the frame's pause gate, then run on the user-interface
// thread: queued for what only shows progress and for the item-written notice, blocking (a
// queued call that waits for its result) for the other frame messages, questions and tree
// rows. The user-interface thread never waits on a worker.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>

#include "app/state/UiPort.h"

class QWidget;

namespace pelmora {

class HomeFormApi;
struct CMainFrame;
class PauseGate;

class GuiUiPort : public QObject, public UiPort {
    Q_OBJECT
  public:
    using FrameMessageHandler =
        std::function<std::intptr_t(FrameMessage, std::intptr_t lParam, uint64_t generation)>;
    using AskHandler = std::function<int(const QString& caption, const QString& text,
                                         MessageBoxKind kind, bool okOnly)>;
    // The failed files of a job when the form has no list for them.
    using FailedFilesHandler = std::function<void(const QStringList& paths)>;

    explicit GuiUiPort(QObject* parent = nullptr);

    void SetGate(PauseGate* gate) { gate_ = gate; }
    void SetFrameMessageHandler(FrameMessageHandler handler) { onMessage_ = std::move(handler); }
    void SetAskHandler(AskHandler handler) { onAsk_ = std::move(handler); }
    void SetFailedFilesHandler(FailedFilesHandler handler) { onFailed_ = std::move(handler); }
    // The frame whose log text and job list the worker's calls change (on this thread).
    void SetFrame(CMainFrame* frame) { frame_ = frame; }
    void SetForm(HomeFormApi* form, QWidget* widget);
    HomeFormApi* Form() const;

    // The run a worker thread belongs to; its frame messages carry it, so the frame can tell
    // a late message of an ended run from one of the current run.
    static void SetThreadGeneration(uint64_t generation);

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
    void EnableControl(FormControl control, bool enabled) override;
    int MailIdListCount() override;
    void AppendLogText(const std::string& text) override;
    void ClearJobList() override;
    void ShowFailedFiles(const std::vector<std::string>& paths) override;
    // From the loaded catalogs, on whichever thread asks (the lookup is thread-safe).
    std::string Text(int id) override;

  private:
    bool OnGuiThread() const;
    // Runs f on the user-interface thread and returns its result (waits when on a worker).
    template <typename F>
    auto Call(F f) -> decltype(f());
    // Runs f on the user-interface thread without waiting for it.
    template <typename F>
    void Post(F f);
    template <typename F>
    void WithForm(F f);

    PauseGate* gate_ = nullptr;
    FrameMessageHandler onMessage_;
    AskHandler onAsk_;
    FailedFilesHandler onFailed_;
    CMainFrame* frame_ = nullptr;
    HomeFormApi* form_ = nullptr;
    QPointer<QWidget> formWidget_;
    std::atomic<bool> itemWrittenPending_ = false;
};

}  // namespace pelmora
