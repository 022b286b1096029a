#pragma once
// The frame window: the ribbon, the form slot and the status bar over the application-wide
// state (CMainFrame). It carries out the frame's commands, keeps every command's state by the
// one rule of Commands.h, runs the run lifecycle through RunController, and on close stops a
// run, waits for it to wind down without blocking, removes the scratch folders and quits.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/GuiUiPort.h"
#include "app/HomeFormApi.h"
#include "app/RibbonCustomization.h"
#include "app/RunController.h"
#include "platform/RunFolders.h"
#include "state/MainFrame.h"

class QStackedWidget;

namespace pelmora {

class RibbonBar;

struct MainWindowOptions {
    SettingsFiles Settings;
    RunFolders Folders;
    StageRunner Runner;
    QString ProgramFolder;  // where libpststore.so lies beside the program
};

class MainWindow : public QMainWindow, public FrameServices {
    Q_OBJECT
  public:
    explicit MainWindow(MainWindowOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Puts a form into the slot (the window takes the widget); a form already there goes.
    void SetForm(HomeFormApi* form);
    HomeFormApi* Form() const { return form_; }
    RibbonBar* Ribbon() const { return ribbon_; }
    GuiUiPort& Port() { return port_; }
    RunController& Runs() { return *runs_; }
    const AppSettings& Settings() const { return settings_; }
    const SettingsFiles& SettingsPaths() const { return options_.Settings; }

    // A command of the ribbon or the frame. SetCommandHandler gives a command its handler
    // (batch files, languages, styles, help, About, update wizard add theirs this way).
    void RunCommand(int command);
    void SetCommandHandler(int command, std::function<void()> handler);
    // A page of the program's help; the shell commands give the viewer that shows it.
    void SetHelpHandler(std::function<void(const QString& topic)> handler) {
        helpHandler_ = std::move(handler);
    }
    void ShowHelp(const QString& topic) {
        if (helpHandler_) helpHandler_(topic);
    }
    // Recomputes every command's state from the frame's state and applies it.
    void RefreshCommands();
    std::map<int, CommandState> CommandStates() const;
    // The Options sheet with a page first (0 the ribbon, 1 the quick access toolbar); OK keeps
    // the user's changes in the settings and shows them on the ribbon.
    void ShowOptionsDialog(int page);

    // Frame fields that belong to the window.
    int LanguageCommandId = cmd::LanguageFirst;
    int ApplicationLook = cmd::StyleColorful;  // the look in use
    int AutoUpdateAtStartup = 0;               // the update check at start-up is asked for
    QString LogFolder;

    // FrameServices
    CMainFrame& Frame() override { return frame_; }
    bool StartRun(StageKind first) override;
    void PostStartSplit() override;
    void StopRun() override;
    bool EnsureOutputReady() override;
    void StateChanged() override;
    int Ask(const QString& caption, const QString& text, MessageBoxKind kind, bool okOnly) override;

    // The message box the port shows; tests put an answering function in its place.
    void SetAskHandler(GuiUiPort::AskHandler handler);
    // Closing: the questions, then the exit steps once no worker runs. True when the
    // program is quitting (or will once the run has wound down).
    bool RequestClose();
    // A stop signal (SIGINT, SIGTERM): the same exit steps without the questions; a running
    // worker is stopped, closes its output, and the program exits once it has ended.
    void ExitOnSignal();
    bool ExitPending() const { return exitPending_; }

  signals:
    void ExitReady();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void OnHome();
    void OnLogReport();
    void SetRibbonLayout(RibbonCustomization layout);
    void FinishExit();
    // With the exit asked for: exits once no run and no search is left.
    void ExitOnceIdle();
    bool Searching() const;
    void StopRunAndExit();

    MainWindowOptions options_;
    AppSettings settings_;
    GuiUiPort port_;
    CMainFrame frame_;
    std::unique_ptr<RunController> runs_;
    RibbonBar* ribbon_ = nullptr;
    RibbonCustomization ribbonLayout_;
    QStackedWidget* formSlot_ = nullptr;
    HomeFormApi* form_ = nullptr;
    std::map<int, std::function<void()>> handlers_;
    std::function<void(const QString&)> helpHandler_;
    bool exitPending_ = false;
    bool exited_ = false;
};

}  // namespace pelmora
