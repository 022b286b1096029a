// bench-window-split SOURCE.pst DEST_DIR MEGABYTES: the program's window (offscreen) splits
// SOURCE by size into outputs of MEGABYTES through the real engine and the window's own run
// lifecycle and port, from the Split command to the end of the run. The window carries its
// placeholder form, which takes a size in MB (the home form offers 5 GB and more, and refuses a
// size above the file's). Prints the seconds from the command to the end of the run and the
// outputs made; exits 0 only when the run ended with "Splitting completed.".
// bench/split/bench-window-split.sh runs it beside the harness's split of the same file.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstdio>

#include "PlaceholderForm.h"
#include "app/Commands.h"
#include "app/MainWindow.h"
#include "app/RealStages.h"
#include "app/Resources.h"
#include "platform/RunFolders.h"

using namespace pelmora;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench-window-split SOURCE.pst DEST_DIR MEGABYTES\n");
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
    bool refused = false;
    window.SetAskHandler([&](const QString&, const QString& text, MessageBoxKind, bool ok) {
        if (text == "Splitting completed.") {
            completed = true;
        } else {
            std::fprintf(stderr, "asked: %s\n", qPrintable(text));
            refused = true;
        }
        return ok ? -1 : 1;
    });
    window.show();
    bool ended = false;
    QObject::connect(&window.Runs(), &RunController::RunFinished, [&ended] { ended = true; });

    auto* form = new PlaceholderForm;
    window.SetForm(form);
    form->AddFile(source);
    form->Option()->setCurrentIndex(1);  // By Size
    form->Destination()->setText(destination);
    form->SizeMegabytes()->setMaximum(1 << 30);
    form->SizeMegabytes()->setValue(QString(argv[3]).toInt());

    QElapsedTimer clock;
    clock.start();
    window.RunCommand(cmd::SplitPstFile);
    // A question other than the completion means the run did not start or did not end well.
    // Waits as the program's own event loop does: the overload with a time limit never sleeps
    // (it polls without waiting), and that spinning would be charged to the window.
    while (!ended && !(refused && !window.Runs().Running()))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
