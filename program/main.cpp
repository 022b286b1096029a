// The program: one instance per user, its settings, its scratch folders and the frame window.
#include <QApplication>
#include <QScreen>

#include "app/AppSettings.h"
#include "app/AppStrings.h"
#include "app/LanguageCatalogs.h"
#include "app/MainWindow.h"
#include "app/MessageDialog.h"
#include "app/RealStages.h"
#include "app/Resources.h"
#include "app/ShellCommands.h"
#include "app/SingleInstance.h"
#include "app/StopSignalExit.h"
#include "platform/CacheFolders.h"
#include "platform/RunFolders.h"
#include "platform/SharedHeap.h"
#include "platform/StopSignals.h"
#include "program/UpdateCommands.h"
// The program puts the home form, the layer above the window, into the window's slot.
#include "ui/HomeForm.h"

int main(int argc, char** argv) {
    using namespace pelmora;
    ShareHeaps();
    // From the start, SIGINT and SIGTERM only queue a stop; the window acts on it once it runs.
    StopSignals stopSignals;
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quorvel");
    QApplication::setApplicationName("Pelmora");
    InitAppResources();

    const SettingsFiles files = SettingsFiles::Default();
    const AppSettings settings = LoadSettings(files);
    SingleInstance instance;
    if (!instance.Acquire()) {
        MessageDialog warning(nullptr, "Pelmora", SecondInstanceMessage(settings.LanguageIndex),
                              MessageBoxKind::Warning, true);
        DismissOnStopSignals(stopSignals, warning);
        warning.Ask();
        return 0;
    }
    RunFolders::RemoveLeftOvers(UserCacheFolder().string());
    std::error_code folderError;
    const auto folders = RunFolders::Create(UserCacheFolder().string(), &folderError);
    if (!folders) {
        // Said in the user's language, with the system's reason, before any window exists.
        LanguageCatalogs catalogs;
        catalogs.Switch(settings.LanguageIndex);
        MessageDialog failure(nullptr, AppString(sid::ProductName),
                              AppString(sid::ScratchFolderNotMade)
                                  .arg(QString::fromStdString(UserCacheFolder().string()),
                                       ShownSystemError(folderError.value())),
                              MessageBoxKind::Stop, true);
        DismissOnStopSignals(stopSignals, failure);
        failure.Ask();
        return 1;
    }
    // The language in use is written back, so an unknown stored value becomes English.
    SaveLanguageType(files, settings.LanguageIndex);

    MainWindow window({files, *folders, &RunEngineStage, QApplication::applicationDirPath()});
    window.SetForm(new CHomeForm(window.Frame()));
    QObject::connect(&window, &MainWindow::ExitReady, &app, [&instance] {
        instance.Release();
        QApplication::quit();
    });
    // Without a window manager (a bare X server) maximising does nothing; the screen's size
    // then stands in for it.
    window.setGeometry(window.screen()->availableGeometry());
    // A stop signal ends the program as closing it does, without the questions: the run stops,
    // its output is closed, and the run's folders are removed.
    ExitOnStopSignals(stopSignals, window);
    ShellCommands shellCommands(window);
    shellCommands.ApplyStartup();
    UpdateCommands updates(window);
    window.showMaximized();
    updates.CheckAtStartup();
    const int code = QApplication::exec();
    folders->Remove();
    return code;
}
