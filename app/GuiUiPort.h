#pragma once
// The engine's UiPort in the program. Calls made on the user-interface thread run at once.
// Calls from a worker first pass the frame's pause gate, then run on the user-interface
// thread: queued for what only shows progress and for the item-written notice, blocking (a
// queued call that waits for its result) for the other frame messages, questions and tree
// rows. The user-interface thread never waits on a worker.
// A split makes several progress calls for every mail; each queued event of its own would wake
// the user-interface thread once per call. So the queued calls gather in one list, applied in
// order by a single pending event, and a call that only replaces what an earlier one still on
// its way would show (a status text, a bar's position) is folded into it; steps of a bar add up.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/UiPort.h"

class QWidget;

namespace pelmora {

class HomeFormApi;
struct CMainFrame;
class PauseGate;

// The heading over a job's failed files: that they are no valid PST files only when that is
// what every reason given says, otherwise that each failed for the reason beside it. Files that
// gave no item within their dates are no failures: the heading says so beside the failed ones,
// and is "Splitting completed." when they are all the list holds.
int FailedFilesHeadingId(const std::vector<int>& reasonIds);

class GuiUiPort : public QObject, public UiPort {
    Q_OBJECT
  public:
    using FrameMessageHandler =
        std::function<std::intptr_t(FrameMessage, std::intptr_t lParam, uint64_t generation)>;
    using AskHandler = std::function<int(const QString& caption, const QString& text,
                                         MessageBoxKind kind, bool okOnly)>;
    // The failed files of a job, each with why, when the form has no list for them.
    using FailedFilesHandler =
        std::function<void(const QStringList& paths, const QStringList& reasons, int headingId)>;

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
    void SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                           bool holdsItems) override;
    void EnableControl(FormControl control, bool enabled) override;
    int MailIdListCount() override;
    void AppendLogText(const std::string& text) override;
    void ClearJobList() override;
    void ShowFailedFiles(const std::vector<std::string>& paths,
                         const std::vector<std::string>& reasons = {},
                         const std::vector<int>& reasonIds = {}) override;
    // From the loaded catalogs, on whichever thread asks (the lookup is thread-safe).
    std::string Text(int id) override;

  private:
    bool OnGuiThread() const;
    // Runs f on the user-interface thread and returns its result (waits when on a worker).
    template <typename F>
    auto Call(F f) -> decltype(f());
    // Runs f on the user-interface thread without waiting for it.
    // control: the form control f changes, if any; later changes of it never fold across f.
    template <typename F>
    void Post(F f, std::optional<FormControl> control = std::nullopt);
    template <typename F>
    void WithForm(std::optional<FormControl> control, F f);
    // A queued change; control names the form control it changes, when it changes one.
    struct Pending {
        enum class Kind { Text, Position, Steps, Other };
        Pending(Kind kind, FormControl control, std::string text, int value)
            : kind(kind), control(control), text(std::move(text)), value(value) {}
        Pending(std::optional<FormControl> control, std::function<void()> apply)
            : control(control), apply(std::move(apply)) {}
        Kind kind = Kind::Other;
        std::optional<FormControl> control;
        std::string text;
        int value = 0;  // the position, or how many steps
        std::function<void()> apply;
    };
    // Folds a worker's change into the list, or adds it; posts the event that applies the list
    // when none is on its way.
    void Queue(Pending change);
    bool Fold(Pending& change);
    void ApplyPending();

    std::mutex pendingMutex_;
    std::vector<Pending> pending_;
    bool applyPosted_ = false;
    // Each bar's range as last set through the port: a position inside it shows whatever came
    // before, so earlier positions and steps waiting for the bar can be dropped. The form
    // ignores a position outside it, so that one is never folded.
    std::map<FormControl, std::pair<int, int>> barRanges_;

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
