// pelmora-search-look DIR FOLDER: runs Find PST over FOLDER on the home form and takes a
// screenshot of the whole screen while it is held at its first entry and after it has ended
// (run under xvfb-run; uses imagemagick's import).
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "FormTestSupport.h"

using namespace pelmora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString dir = argv[1];
    test::FormRig rig;
    rig.Form.setWindowTitle("Pelmora");
    rig.Form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    rig.Host.Folder = argv[2];
    // Held at the gate, as while the stop question is open.
    rig.Form.SearchGate().Close();
    rig.Form.FindPstFiles();
    test::ScreenShot(dir, "search-1-running");
    rig.Form.SearchGate().Open();
    if (!QTest::qWaitFor([&rig] { return !rig.Frame.Run.Busy; }, 60000)) {
        std::fprintf(stderr, "the search did not end\n");
        return 1;
    }
    test::ScreenShot(dir, "search-2-ended");
    return 0;
}
