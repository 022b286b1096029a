// pelmora-window-look DIR [NAME [LANGUAGE [FILE [FOLDER]]]]: the program's window with the home
// form splits a sample file (or FILE) by date (2000 to today) through the real engine, in the
// language of that index (English by default), then takes a screenshot of the screen after the
// run (or after the Split that refused the file) and one with the log report open (run under
// xvfb-run; QT_SCALE_FACTOR=2 gives the 200% look; uses imagemagick's import). Given a FILE and a
// FOLDER name, it splits that file by Select && Split with that folder unticked instead, and shoots
// the tree before the split too. Exits 0 when the run ended and the log holds its report.
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/Commands.h"
#include "app/LanguageCatalogs.h"
#include "app/MainWindow.h"
#include "app/RealStages.h"
#include "app/Resources.h"
#include "ui/HomeForm.h"
#include "ui/TreeViewCtrl.h"

using namespace pelmora;

namespace {

void Shot(const QString& path) {
    QTest::qWait(400);
    QProcess::execute("import", {"-window", "root", path});
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitAppResources();
    const QString dir = argc > 1 ? argv[1] : ".";
    QDir().mkpath(dir);
    const QString name = argc > 2 ? argv[2] : "window";
    LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
    if (argc > 3 && !catalogs.Switch(QString(argv[3]).toInt())) return 1;
    QTemporaryDir root;
    QTemporaryDir out;
    const SettingsFiles files{root.filePath("system.ini"), root.filePath("user.ini")};
    const auto folders = RunFolders::Create(root.filePath("cache").toStdString());
    MainWindow window(MainWindowOptions{files, *folders, &RunEngineStage,
                                        QFileInfo(PELMORA_STORE_LIBRARY).absolutePath()});
    window.SetAskHandler([](const QString& caption, const QString& text, MessageBoxKind, bool ok) {
        std::printf("asked: %s: %s\n", qPrintable(caption), qPrintable(text));
        return ok ? -1 : 1;
    });
    auto* form = new CHomeForm(window.Frame());
    window.SetForm(form);
    window.setGeometry(window.screen()->availableGeometry());
    window.show();
    bool ended = false;
    QObject::connect(&window.Runs(), &RunController::RunFinished, [&ended] { ended = true; });

    const bool select = argc > 5;
    const QString source =
        argc > 4 ? QString(argv[4])
                 : QString(PELMORA_FIXTURES_DIR "/pst2john-2003_no-encryption_quickquick.pst");
    form->OnDropFiles({source});
    if (select) {
        // The scan for the tree, then the named folder unticked as a user clicks its box.
        form->OptionRadio(SplitChoice::SelectAndSplit)->click();
        if (!QTest::qWaitFor([&ended] { return ended; }, 60000)) return 1;
        ended = false;
        CTreeViewCtrl* tree = form->FolderTree();
        // "Name (count)", or an empty folder's bare name.
        auto found =
            tree->findItems(QString(argv[5]) + " (", Qt::MatchStartsWith | Qt::MatchRecursive);
        found += tree->findItems(argv[5], Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) {
            std::fprintf(stderr, "no folder %s in the tree\n", argv[5]);
            return 1;
        }
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->CheckBoxRect(found.front()).center());
        form->DestinationEdit()->setText(out.path());
        Shot(dir + "/" + name + "-tree.png");
    } else {
        // The size choices start at 5 GB, more than any sample file: the look splits by date.
        form->OptionRadio(SplitChoice::ByDate)->click();
        form->BetweenRadio()->click();
        form->StartDatePicker()->setDate(QDate(2000, 1, 1));
        form->EndDatePicker()->setDate(QDate::currentDate());
        form->DestinationEdit()->setText(out.path());
    }
    window.RunCommand(cmd::SplitPstFile);
    // A file refused before any run (no PST, gone) has its entry in the log already.
    const bool refused = !window.Runs().Running() && !window.Frame().Run.LogText.empty();
    if (!refused && !QTest::qWaitFor([&ended] { return ended; }, 60000)) {
        std::fprintf(stderr, "the split did not end\n");
        return 1;
    }
    Shot(dir + "/" + name + "-after-split.png");
    QTimer::singleShot(0, [&] {
        Shot(dir + "/" + name + "-log-report.png");
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    window.RunCommand(cmd::LogReport);
    const std::string& log = window.Frame().Run.LogText;
    std::printf("%s\n", log.c_str());
    return log.find(QFileInfo(source).completeBaseName().toStdString()) != std::string::npos ? 0
                                                                                             : 1;
}
