/*
 * The main window holds the ribbon, one slot for the home form, and a status bar, and it is the
 * FrameServices that the form uses. Each ribbon command goes through RunCommand, which checks the
 * enabled state from CommandStates, calls the handler kept in handlers_, and then refreshes the
 * ribbon. Runs go through RunController, and GuiUiPort passes the worker's messages, questions and
 * failed-file lists back here. Closing takes several steps: closeEvent is ignored until the exit
 * is finished. RequestClose asks the user, and StopRunAndExit raises the stop flags. RunFinished
 * or StateChanged then calls ExitOnceIdle, and FinishExit removes the folders and closes the
 * window for good.
 */
#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QStackedWidget>
#include <QStatusBar>
#include <algorithm>

#include "app/AppStrings.h"
#include "app/LogReport.h"
#include "app/MessageDialog.h"
#include "app/OutputChecks.h"
#include "app/RibbonBar.h"
#include "app/RibbonOptionsDialog.h"
#include "app/VisualStyles.h"
#include "platform/CodePage.h"

namespace pelmora {

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      options_(std::move(options)),
      settings_(LoadSettings(options_.Settings)),
      frame_(port_) {
    setWindowTitle(AppString(sid::ProductName));
    setWindowIcon(QIcon(":/icons/pelmora.svg"));
    frame_.IndexTempFolder = options_.Folders.Index;
    frame_.SplitTempFolder = options_.Folders.SplitTemp;
    frame_.MadeFilesRecord = options_.Folders.MadeFiles;
    frame_.LegacyCodePage = SystemCodePage(static_cast<uint32_t>(settings_.CodePage));
    // Language commands are numbered in a row from cmd::LanguageFirst, so language index 2 becomes
    // LanguageFirst + 2; the language handlers below subtract it again to get the index they save.
    LanguageCommandId = cmd::LanguageFirst + settings_.LanguageIndex;
    ApplicationLook = VisualStyleInUse(settings_.ApplicationLook);
    AutoUpdateAtStartup = settings_.AutoUpdate ? 1 : 0;

    // The controller must exist before the port's handlers below, because those handlers call it.
    runs_ = std::make_unique<RunController>(frame_, options_.Runner);
    port_.SetGate(&frame_.Run.RunGate);
    port_.SetFrame(&frame_);
    // Each failed file becomes one line, "path: reason", or just the path when there is no reason.
    // The SplittingCompleted heading gets the completion caption and an information box; any other
    // heading gets the product name and a warning box.
    port_.SetFailedFilesHandler(
        [this](const QStringList& paths, const QStringList& reasons, int headingId) {
            QStringList lines;
            for (int i = 0; i < paths.size(); ++i)
                lines << (reasons.value(i).isEmpty() ? paths[i] : paths[i] + ": " + reasons[i]);
            const bool completed = headingId == sid::SplittingCompleted;
            Ask(AppString(completed ? sid::SplitCompleteCaption : sid::ProductName),
                AppString(headingId) + "\n\n" + lines.join('\n'),
                completed ? MessageBoxKind::Information : MessageBoxKind::Warning, true);
        });
    port_.SetFrameMessageHandler(
        [this](FrameMessage message, std::intptr_t lParam, uint64_t generation) {
            // The controller's result goes back to the sender, and the ribbon is refreshed because
            // a message can change the busy state or the file rows.
            const std::intptr_t result = runs_->HandleFrameMessage(message, lParam, generation);
            RefreshCommands();
            return result;
        });
    // An empty handler installs the default, which is a MessageDialog owned by this window.
    SetAskHandler({});
    connect(runs_.get(), &RunController::StateChanged, this, &MainWindow::RefreshCommands);
    // When a run finishes, an exit that is waiting for it can complete.
    connect(runs_.get(), &RunController::RunFinished, this, &MainWindow::ExitOnceIdle);

    ribbon_ = new RibbonBar(this);
    setMenuWidget(ribbon_);
    connect(ribbon_, &RibbonBar::CommandTriggered, this, &MainWindow::RunCommand);
    connect(ribbon_, &RibbonBar::CustomizeRequested, this, &MainWindow::ShowOptionsDialog);
    // Works on a copy of the layout: the command is removed from the Quick Access bar when it is
    // already there and added at the end when it is not. SetRibbonLayout then saves the layout and
    // shows it.
    connect(ribbon_, &RibbonBar::QuickAccessToggled, this, [this](int command) {
        RibbonCustomization layout = ribbonLayout_;
        auto& toolbar = layout.QuickAccess;
        if (const auto it = std::find(toolbar.begin(), toolbar.end(), command); it != toolbar.end())
            toolbar.erase(it);
        else
            toolbar.push_back(command);
        SetRibbonLayout(std::move(layout));
    });
    ribbonLayout_ = LoadRibbonCustomization(options_.Settings);
    ribbon_->ApplyCustomization(ribbonLayout_);
    formSlot_ = new QStackedWidget(this);
    setCentralWidget(formSlot_);
    // The status bar exists from the start and shows itself only for what it has to say.
    statusBar()->setObjectName("StatusBar");
    statusBar()->hide();

    // The handlers are keyed by command id. The form commands do nothing when no form is set.
    handlers_[cmd::Home] = [this] { OnHome(); };
    handlers_[cmd::AddPst] = [this] {
        if (form_) form_->AddPstFiles();
    };
    handlers_[cmd::FindPst] = [this] {
        if (form_) form_->FindPstFiles();
    };
    handlers_[cmd::ClearFileLists] = [this] {
        if (form_) form_->ClearFileLists();
    };
    handlers_[cmd::SplitPstFile] = [this] {
        if (form_) form_->OnSplit();
    };
    // When a form is set, its OnStop handles Stop, and the default OnStop does nothing; only
    // without a form does the frame stop the run itself.
    handlers_[cmd::Stop] = [this] {
        if (form_)
            form_->OnStop();
        else
            StopRun();
    };
    handlers_[cmd::LogReport] = [this] { OnLogReport(); };
    handlers_[cmd::Options] = [this] { ShowOptionsDialog(RibbonOptionsDialog::RibbonPage); };
    for (const MenuItemSpec& item : LanguageMenu()) {
        // Records and saves the chosen language; this handler does not switch the catalogs.
        handlers_[item.Command] = [this, id = item.Command] {
            LanguageCommandId = id;
            SaveLanguageType(options_.Settings, id - cmd::LanguageFirst);
        };
    }
    for (const MenuItemSpec& item : StyleMenu()) {
        // The command id itself is the stored look, saved as it is.
        handlers_[item.Command] = [this, id = item.Command] {
            ApplicationLook = id;
            SaveApplicationLook(options_.Settings, id);
        };
    }
}

MainWindow::~MainWindow() {
    // The form goes before the run controller and the port that point at it.
    port_.SetForm(nullptr, nullptr);
    runs_->SetForm(nullptr);
    form_ = nullptr;
    // A worker still running sends frame messages while it winds down; they reach the
    // controller, so it must still be there while they are handled.
    runs_->EndWorkers();
    runs_.reset();
}

void MainWindow::SetAskHandler(GuiUiPort::AskHandler handler) {
    if (!handler) {
        handler = [this](const QString& caption, const QString& text, MessageBoxKind kind,
                         bool okOnly) {
            MessageDialog box(this, caption, text, kind, okOnly);
            return box.Ask();
        };
    }
    port_.SetAskHandler(std::move(handler));
}

void MainWindow::SetForm(HomeFormApi* form) {
    if (form_ != nullptr) {
        QWidget* old = form_->Widget();
        formSlot_->removeWidget(old);
        // deleteLater defers the deletion to the event loop, so a call that came from the old form
        // can still return.
        old->deleteLater();
    }
    form_ = form;
    QWidget* widget = form != nullptr ? form->Widget() : nullptr;
    // The port and the controller point at the new form before Attach gives it this window's
    // services.
    port_.SetForm(form, widget);
    runs_->SetForm(form);
    if (form != nullptr) {
        formSlot_->addWidget(widget);
        formSlot_->setCurrentWidget(widget);
        form->Attach(*this);
    }
    RefreshCommands();
}

void MainWindow::SetCommandHandler(int command, std::function<void()> handler) {
    handlers_[command] = std::move(handler);
}

void MainWindow::RunCommand(int command) {
    const auto states = CommandStates();
    // A command that CommandStates knows and marks disabled is ignored. A command it does not list
    // still runs. A command without a handler does nothing, but the ribbon is refreshed anyway.
    if (auto state = states.find(command); state != states.end() && !state->second.Enabled) return;
    if (auto handler = handlers_.find(command); handler != handlers_.end() && handler->second) {
        handler->second();
    }
    RefreshCommands();
}

std::map<int, CommandState> MainWindow::CommandStates() const {
    CommandInputs in;
    // The commands stay as they are during a run while the form's run-end list is open.
    in.Busy = frame_.Run.Busy || (form_ != nullptr && form_->RunEndShown());
    in.FileRows = form_ != nullptr ? form_->FileRowCount() : 0;
    // The log text is the worker's while a run is busy; it is read only between runs.
    in.LogTextEmpty = in.Busy || frame_.Run.LogText.empty();
    in.MultiPstMode = frame_.Job.MultiPstMode;
    in.ApplicationLook = ApplicationLook;
    in.LanguageCommandId = LanguageCommandId;
    return ComputeCommandStates(in);
}

void MainWindow::RefreshCommands() { ribbon_->ApplyStates(CommandStates()); }

bool MainWindow::StartRun(StageKind first) {
    const bool started = runs_->StartRun(first);
    // The refresh right after starting shows the busy state on the ribbon at once.
    RefreshCommands();
    return started;
}

void MainWindow::PostStartSplit() { runs_->PostStartSplit(); }

void MainWindow::StopRun() { runs_->Stop(); }

bool MainWindow::EnsureOutputReady() {
    // The output library's path comes from the settings' 64-bit program path and the program
    // folder.
    return EnsureOutputSession(frame_,
                               OutputLibraryPath(settings_.ExePath64Bit, options_.ProgramFolder));
}

int MainWindow::Ask(const QString& caption, const QString& text, MessageBoxKind kind, bool okOnly) {
    return ShowMessageDialog(frame_, caption.toStdString(), text.toStdString(), kind, okOnly);
}

void MainWindow::OnHome() {
    // Asks only when the form has file rows; any answer other than 1 (Yes) leaves everything as it
    // is.
    if (form_ != nullptr && form_->FileRowCount() > 0 &&
        Ask(AppString(sid::ResetCaption), AppString(sid::ResetQuestion),
            MessageBoxKind::Information, false) != 1) {
        return;
    }
    // Multiple-PST mode is cleared even when there is no form.
    frame_.Job.MultiPstMode = false;
    if (form_ != nullptr) form_->ResetHome();
}

void MainWindow::OnLogReport() {
    // The dialog keeps LogFolder by reference, so the folder chosen when saving is offered again
    // next time.
    LogDialog dialog(frame_, LogFolder, this);
    dialog.exec();
}

void MainWindow::ShowOptionsDialog(int page) {
    RibbonOptionsDialog sheet(ribbonLayout_, page, this);
    // Only an accepted dialog changes the layout.
    if (sheet.exec() == QDialog::Accepted) SetRibbonLayout(sheet.Layout());
}

void MainWindow::SetRibbonLayout(RibbonCustomization layout) {
    // Mend runs before saving, so the stored layout and the shown layout are the same.
    layout.Mend();
    ribbonLayout_ = std::move(layout);
    SaveRibbonCustomization(options_.Settings, ribbonLayout_);
    ribbon_->ApplyCustomization(ribbonLayout_);
    RefreshCommands();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Set only by FinishExit, whose close() comes back here and is accepted this time.
    if (exited_) {
        event->accept();
        return;
    }
    event->ignore();
    RequestClose();
}

bool MainWindow::Searching() const { return form_ != nullptr && form_->SearchRunning(); }

void MainWindow::StateChanged() {
    RefreshCommands();
    // The end of a Find PST search is told this way.
    ExitOnceIdle();
}

void MainWindow::ExitOnceIdle() {
    // The exit completes only once both the run and the search have ended.
    if (exitPending_ && !runs_->Running() && !Searching()) FinishExit();
}

bool MainWindow::RequestClose() {
    // While an exit is waiting, another close neither asks again nor refuses.
    if (exitPending_) return true;
    // A run and a search are stopped alike: the question first, the window stays on No.
    if (frame_.Run.Busy && runs_->Running() && !runs_->AskStopAndResume()) return false;
    if (frame_.Run.Busy && Searching() && !form_->AskStopSearch()) return false;
    // Anything other than Yes (1) keeps the window open.
    if (Ask(AppString(sid::ExitCaption), AppString(sid::ExitQuestion), MessageBoxKind::Question,
            false) != 1) {
        return false;
    }
    StopRunAndExit();
    return true;
}

void MainWindow::ExitOnSignal() {
    // Skips every question, unlike RequestClose.
    if (exitPending_ || exited_) return;
    StopRunAndExit();
    // No question waits for an answer: an open dialog is dismissed, and a worker that asked
    // gets the dialog's refusal and then meets the stop flags.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Every visible top-level dialog is rejected, and so are the message boxes.
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
}

void MainWindow::StopRunAndExit() {
    exitPending_ = true;
    if (runs_->Running() || Searching()) {
        // The worker closes its output and ends by itself (a search ends at its next entry);
        // the window waits for that end without blocking, then exits.
        frame_.Run.CancelRequested = true;
        // Raising all three flags and opening the gate lets a worker held at the gate continue and
        // meet the flags.
        frame_.Run.StopRequested = true;
        frame_.Run.RunEnded = true;
        frame_.Run.RunGate.Open();
        // No command or form input is accepted while the window waits for the worker to end.
        ribbon_->setEnabled(false);
        formSlot_->setEnabled(false);
        statusBar()->show();
        statusBar()->showMessage(AppString(sid::Stopping));
        return;
    }
    FinishExit();
}

void MainWindow::FinishExit() {
    // Guards against a second exit, since close() and the idle checks can both reach here.
    if (exited_) return;
    exited_ = true;
    // Removes the folders that were given in the options, then tells listeners before the window
    // closes.
    options_.Folders.Remove();
    emit ExitReady();
    close();
}

}  // namespace pelmora
