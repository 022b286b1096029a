/*
 * Carries the engine's UI calls across threads. Worker calls that only show progress become
 * Pending entries in one locked list that Fold trims and ApplyPending replays in order on the
 * user-interface thread. The other calls block through Call. Every form call goes through Form(),
 * which turns null once the form widget is destroyed.
 */
#include "app/GuiUiPort.h"

#include <QThread>
#include <QWidget>
#include <algorithm>
#include <iterator>

#include "app/AppStrings.h"
#include "app/HomeFormApi.h"
#include "state/MainFrame.h"
#include "state/PauseGate.h"

namespace pelmora {
namespace {
// Per thread, so each worker keeps its own run; a thread that never calls SetThreadGeneration
// reports 0.
thread_local uint64_t tGeneration = 0;
}  // namespace

GuiUiPort::GuiUiPort(QObject* parent) : QObject(parent) {}

void GuiUiPort::SetThreadGeneration(uint64_t generation) { tGeneration = generation; }

void GuiUiPort::SetForm(HomeFormApi* form, QWidget* widget) {
    form_ = form;
    formWidget_ = widget;
}

// formWidget_ is a QPointer, so once the widget is deleted this returns null and queued changes
// skip the form.
HomeFormApi* GuiUiPort::Form() const { return formWidget_ ? form_ : nullptr; }

bool GuiUiPort::OnGuiThread() const { return QThread::currentThread() == thread(); }

template <typename F>
auto GuiUiPort::Call(F f) -> decltype(f()) {
    using Result = decltype(f());
    // Running directly here matters: a blocking queued call to the receiver's own thread would
    // deadlock.
    if (OnGuiThread()) return f();
    if (gate_ != nullptr) gate_->Pass();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
    } else {
        // Filled in by invokeMethod with the functor's return value, so Result must be
        // default-constructible.
        Result result{};
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

template <typename F>
void GuiUiPort::Post(F f, std::optional<FormControl> control) {
    if (OnGuiThread()) {
        f();
        return;
    }
    if (gate_ != nullptr) gate_->Pass();
    // Queued as an Other entry carrying its control; Fold never merges it, and it stops later
    // changes of that control from folding into anything queued before it.
    Queue(Pending(control, std::move(f)));
}

template <typename F>
void GuiUiPort::WithForm(std::optional<FormControl> control, F f) {
    Post(
        [this, f] {
            // Form is checked when the change runs, not when it is posted, so a form closed in
            // between is skipped.
            if (HomeFormApi* form = Form()) f(*form);
        },
        control);
}

void GuiUiPort::Queue(Pending change) {
    std::lock_guard lock(pendingMutex_);
    if (Fold(change)) return;
    pending_.push_back(std::move(change));
    // One apply event at a time; ApplyPending clears the flag with its swap, so a change queued
    // after that posts a fresh event.
    if (applyPosted_) return;
    applyPosted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { ApplyPending(); }, Qt::QueuedConnection);
}

// Called with the list locked. Only the latest change waiting for the same control is looked
// at: anything else for that control in between keeps the order as it was.
bool GuiUiPort::Fold(Pending& change) {
    using Kind = Pending::Kind;
    if (change.kind == Kind::Other) return false;
    // Text, Position and Steps changes always carry a control, so entries without one are never
    // matched.
    auto last = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Pending& queued) {
        return queued.control == change.control;
    });
    if (last == pending_.rend()) return false;
    // Example: [Steps bar 3, Position bar 10, Steps bar 2] plus Position bar 50 erases all three,
    // one per recursion, then returns false so Position 50 is pushed at the end.
    if (change.kind == Kind::Position) {
        // Only reached for a position the bar takes, whatever it showed before.
        if (last->kind != Kind::Position && last->kind != Kind::Steps) return false;
        // next(last).base() is the forward iterator to the same element the reverse iterator
        // points at.
        pending_.erase(std::next(last).base());
        return Fold(change);
    }
    // Text only folds into Text and Steps into Steps; any other entry for the control ends the
    // search.
    if (last->kind != change.kind) return false;
    if (change.kind == Kind::Steps) {
        // Two queued single steps become one entry applied as StepProgress(bar, 2).
        last->value += change.value;
    } else {
        last->text = std::move(change.text);
    }
    return true;
}

void GuiUiPort::ApplyPending() {
    std::vector<Pending> changes;
    {
        std::lock_guard lock(pendingMutex_);
        // Swapped under the lock and applied outside it, so workers can keep queuing while the
        // form updates.
        changes.swap(pending_);
        applyPosted_ = false;
    }
    for (Pending& change : changes) {
        if (change.kind == Pending::Kind::Other) {
            // Other entries run even without a form; their own lambdas check Form.
            change.apply();
            continue;
        }
        HomeFormApi* form = Form();
        if (form == nullptr) continue;
        switch (change.kind) {
            case Pending::Kind::Text:
                form->SetControlText(*change.control, QString::fromStdString(change.text));
                break;
            case Pending::Kind::Position:
                form->SetProgressPosition(*change.control, change.value);
                break;
            case Pending::Kind::Steps:
                form->StepProgress(*change.control, change.value);
                break;
            case Pending::Kind::Other:
                break;
        }
    }
}

std::intptr_t GuiUiPort::SendFrameMessage(FrameMessage message, std::intptr_t lParam) {
    // Read here on the caller's thread: inside the queued lambda tGeneration would be the
    // user-interface thread's.
    const uint64_t generation = tGeneration;
    if (message == UM_ITEM_WRITTEN && !OnGuiThread()) {
        // Sent after every mail, and nothing the frame does with it comes back to the
        // writer: waiting for the frame's answer would tie the split's pace to the
        // user-interface thread. The notice is posted; while one is still on its way the
        // next is folded into it, so a busy frame never gathers a queue of them. It carries no
        // engine: the worker may have moved on or ended before it arrives.
        if (gate_ != nullptr) gate_->Pass();
        // exchange returns the old flag: true means a notice is already on its way, so this one is
        // dropped. The lambda clears the flag before the handler runs, so a mail written during
        // the handler posts a new notice.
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
        // With no handler an OK-only box answers -1 and any other answers 2.
        if (!onAsk_) return okOnly ? -1 : 2;
        return onAsk_(QString::fromStdString(caption), QString::fromStdString(text), kind, okOnly);
    });
}

void GuiUiPort::SetControlText(FormControl control, const std::string& text) {
    if (OnGuiThread()) {
        if (HomeFormApi* form = Form()) form->SetControlText(control, QString::fromStdString(text));
        return;
    }
    if (gate_ != nullptr) gate_->Pass();
    // Unlike Post, this goes in as Text, so a newer status for the same control replaces the older
    // queued text.
    Queue(Pending(Pending::Kind::Text, control, text, 0));
}
void GuiUiPort::ShowControl(FormControl control, bool visible) {
    WithForm(control,
             [control, visible](HomeFormApi& form) { form.ShowControl(control, visible); });
}
void GuiUiPort::SetProgressRange(FormControl bar, int lower, int upper) {
    {
        std::lock_guard lock(pendingMutex_);
        // Recorded when called, not when applied, so a worker's next SetProgressPosition can be
        // checked against it at once.
        barRanges_[bar] = {lower, upper};
    }
    WithForm(bar,
             [bar, lower, upper](HomeFormApi& form) { form.SetProgressRange(bar, lower, upper); });
}
void GuiUiPort::SetProgressPosition(FormControl bar, int position) {
    if (OnGuiThread()) {
        if (HomeFormApi* form = Form()) form->SetProgressPosition(bar, position);
        return;
    }
    if (gate_ != nullptr) gate_->Pass();
    // With range 0-100 recorded, position 40 queues as a Position that may drop waiting steps.
    // Position 150, or any position for a bar with no recorded range, goes in as an Other entry.
    bool inRange = false;
    {
        std::lock_guard lock(pendingMutex_);
        const auto range = barRanges_.find(bar);
        inRange = range != barRanges_.end() && position >= range->second.first &&
                  position <= range->second.second;
    }
    if (!inRange) {
        // Kept in its place, with a control so nothing for the bar folds across it.
        Queue(Pending(bar, [this, bar, position] {
            if (HomeFormApi* form = Form()) form->SetProgressPosition(bar, position);
        }));
        return;
    }
    Queue(Pending(Pending::Kind::Position, bar, {}, position));
}
void GuiUiPort::SetProgressStep(FormControl bar, int step) {
    WithForm(bar, [bar, step](HomeFormApi& form) { form.SetProgressStep(bar, step); });
}
void GuiUiPort::StepProgress(FormControl bar) {
    if (OnGuiThread()) {
        if (HomeFormApi* form = Form()) form->StepProgress(bar, 1);
        return;
    }
    if (gate_ != nullptr) gate_->Pass();
    Queue(Pending(Pending::Kind::Steps, bar, {}, 1));
}

TreeItemHandle GuiUiPort::InsertTreeItem(TreeItemHandle parent, const std::string& label,
                                         int image) {
    // Blocking, since the caller needs the handle; 0 when the form is gone.
    return Call([this, parent, label, image]() -> TreeItemHandle {
        HomeFormApi* form = Form();
        return form ? form->InsertTreeItem(parent, QString::fromStdString(label), image) : 0;
    });
}

void GuiUiPort::SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                                  bool holdsItems) {
    // No control, so this never blocks folding for any control.
    WithForm(std::nullopt, [item, folderId, stateImage, holdsItems](HomeFormApi& form) {
        form.SetTreeItemFolder(item, folderId, stateImage, holdsItems);
    });
}

void GuiUiPort::EnableControl(FormControl control, bool enabled) {
    WithForm(control,
             [control, enabled](HomeFormApi& form) { form.EnableControl(control, enabled); });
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
        // frame_ is checked on the user-interface thread when the change runs.
        if (frame_ != nullptr) frame_->Run.LogText += text;
    });
}

void GuiUiPort::ClearJobList() {
    Post([this] {
        if (frame_ != nullptr) frame_->ClearSplitJobList();
    });
}

void GuiUiPort::ShowFailedFiles(const std::vector<std::string>& paths,
                                const std::vector<std::string>& reasons,
                                const std::vector<int>& reasonIds) {
    // Each file with why it failed: not every failure is a file that is no PST.
    QStringList files;
    QStringList why;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        files << QString::fromStdString(paths[i]);
        // A missing reason gives an empty string, so both lists always have one entry per path.
        why << (i < reasons.size() ? QString::fromStdString(reasons[i]) : QString());
    }
    const int heading = FailedFilesHeadingId(reasonIds);
    Call([this, files, why, heading] {
        HomeFormApi* form = Form();
        // The handler is used only when there is no form or the form's ShowFailedFiles returns
        // false.
        if (form != nullptr && form->ShowFailedFiles(files, why, heading)) return;
        if (onFailed_) onFailed_(files, why, heading);
    });
}

int FailedFilesHeadingId(const std::vector<int>& reasonIds) {
    // The emptiness test matters because all_of is true for an empty list. {NoItemWithinDates,
    // NoItemWithinDates} gives SplittingCompleted.
    if (!reasonIds.empty() && std::all_of(reasonIds.begin(), reasonIds.end(),
                                          [](int id) { return id == sid::NoItemWithinDates; }))
        return sid::SplittingCompleted;
    // {NotValidPst, NoItemWithinDates} gives FailedOrNothingWithinDates.
    if (std::find(reasonIds.begin(), reasonIds.end(), sid::NoItemWithinDates) != reasonIds.end())
        return sid::FailedOrNothingWithinDates;
    for (int id : reasonIds)
        if (id != 0 && id != sid::NotValidPst) return sid::FailedForTheirReasons;
    return sid::FailedFilesText;
}

std::string GuiUiPort::Text(int id) { return AppString(id).toStdString(); }

}  // namespace pelmora
