// bench-window-split SOURCE.pst DEST_DIR: the program's window with its home form (offscreen)
// splits SOURCE by size into outputs of 5 GB through the real engine, as a user's By Size split
// from the window does: the file dropped on the form, By Size ticked, the destination typed, the
// Split command. Prints the seconds from the command to the end of the run and the outputs made;
// exits 0 only when the run ended with "Splitting completed.". bench/split/bench-window-split.sh
// runs it beside the harness's split of the same file.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/Commands.h"
#include "app/MainWindow.h"
#include "app/RealStages.h"
#include "app/Resources.h"
#include "app/RunFolders.h"
#include "ui/HomeForm.h"

using namespace pelmora;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-window-split SOURCE.pst DEST_DIR\n");
        return 2;
    }
    InitAppResources();
    const QString source = QFileInfo(argv[1]).absoluteFilePath();
    const QString destination = QFileInfo(argv[2]).absoluteFilePath();
    QDir().mkpath(destination);

    // Settings and scratch folders of the run's own, never the user's.
    QTemporaryDir root;
    const SettingsFiles files{root.filePath("system.ini"), root.filePath("user.ini")};
    const auto folders = RunFolders::Create(root.filePath("cache").toStdString());
    if (!folders) return 1;
    MainWindow window(MainWindowOptions{files, *folders, &RunEngineStage,
                                        QFileInfo(PELMORA_STORE_LIBRARY).absolutePath()});
    bool completed = false;
    window.SetAskHandler(
        [&completed](const QString&, const QString& text, MessageBoxKind, bool ok) {
            if (text == "Splitting completed.") {
                completed = true;
            } else {
                std::fprintf(stderr, "asked: %s\n", qPrintable(text));
            }
            return ok ? -1 : 1;
        });
    auto* form = new CHomeForm(window.Frame());
    window.SetForm(form);
    window.show();
    bool ended = false;
    QObject::connect(&window.Runs(), &RunController::RunFinished, [&ended] { ended = true; });

    form->OnDropFiles({source});
    form->OptionRadio(SplitChoice::BySize)->click();  // the first size offered: 5 GB
    form->DestinationEdit()->setText(destination);

    QElapsedTimer clock;
    clock.start();
    window.RunCommand(cmd::SplitPstFile);
    while (!ended) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;

    int outputs = 0;
    const QDir::Filters filter = QDir::Files;
    for (const QFileInfo& dir :
         QDir(destination).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        outputs += int(QDir(dir.absoluteFilePath()).entryList({"*.pst"}, filter).size());
    }
    outputs += int(QDir(destination).entryList({"*.pst"}, filter).size());
    std::printf("window split: %.2f s, %d outputs, %s\n", seconds, outputs,
                completed ? "completed" : "NOT completed");
    return completed ? 0 : 1;
}
