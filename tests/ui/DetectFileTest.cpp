#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "WindowRig.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "support/Fixtures.h"
#include "ui/DetectFile.h"

namespace pelmora {
namespace {

// A sparse file whose only node B-tree leaf trailers (six, ANSI) lie at its very end, so the
// detection reads all of it before it can decide.
std::filesystem::path FileWithLateAnsiHits(const std::filesystem::path& dir) {
    const auto path = dir / "late.pst";
    const uint64_t size = uint64_t{256} << 20;
    { std::ofstream(path, std::ios::binary); }
    std::filesystem::resize_file(path, size);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    for (int i = 1; i <= 6; ++i) {
        const char window[6] = {5, 0x1F, 0x10, 0, char(0x81), char(0x81)};
        file.seekp(static_cast<std::streamoff>(size - 64 * i));
        file.write(window, sizeof window);
    }
    return path;
}

void CancelWhenShown(CDetectFile& dialog) {
    auto* timer = new QTimer(&dialog);
    QObject::connect(timer, &QTimer::timeout, [timer, &dialog] {
        if (!dialog.isVisible()) return;
        timer->stop();
        dialog.CancelButton()->click();
    });
    timer->start(1);
}

TEST(DetectFile, FindsTheLayoutOfAFixture) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    CDetectFile dialog(frame, test::Fixture("pstsdk-test_ansi.pst").string(), nullptr);
    EXPECT_EQ(dialog.Run(), 1);
    CDetectFile unicode(frame, test::Fixture("pstsdk-test_unicode.pst").string(), nullptr);
    EXPECT_EQ(unicode.Run(), 2);
    EXPECT_EQ(frame.Scan.PstFormat, PstFormat::Unicode);
    EXPECT_FALSE(frame.Scan.Uses4kPages);
    EXPECT_EQ(unicode.Progress()->value(), 6);
    EXPECT_TRUE(ui.Events().empty());
}

TEST(DetectFile, UnreadableFileIsSaidAndIsNoPst) {
    HeadlessUiPort ui;
    CMainFrame frame(ui);
    frame.Scan.PstFormat = PstFormat::Unicode;
    CDetectFile dialog(frame, "/nonexistent/none.pst", nullptr);
    EXPECT_EQ(dialog.Run(), 0);
    EXPECT_EQ(ui.Events(), std::vector<std::string>{"ask 1 ok Pelmora: Error opening file "
                                                    "/nonexistent/none.pst: No such file or "
                                                    "directory."});
}

TEST(DetectFile, CancelAsksAndItsAnswerDecides) {
    const auto dir = test::MakeScratchDir("detect-cancel");
    const auto path = FileWithLateAnsiHits(dir);
    for (const int answer : {1, 2}) {
        HeadlessUiPort ui(answer);
        CMainFrame frame(ui);
        CDetectFile dialog(frame, path.string(), nullptr);
        CancelWhenShown(dialog);
        // Yes stops the detection and leaves no layout; No lets it finish.
        EXPECT_EQ(dialog.Run(), answer == 1 ? 0 : 1) << answer;
        ASSERT_EQ(ui.Events().size(), 1u);
        EXPECT_EQ(ui.Events()[0].rfind("ask 2 yesno Stop Process: ", 0), 0u);
    }
    std::filesystem::remove_all(dir);
}

// Split By Date of a file whose layout takes long to find, the detection stopped by its Cancel
// and Yes: the log's entry of the file says the user stopped it, not that it is no PST.
TEST(DetectFile, AStoppedDetectionIsLoggedAsStoppedNotAsNoPst) {
    test::WindowRig rig;
    const auto path = FileWithLateAnsiHits(rig.Dir());
    rig.form->OnDropFiles({QString::fromStdString(path.string())});
    QTest::mouseClick(rig.form->OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
    rig.form->DestinationEdit()->setText(QString::fromStdString(rig.Dir().string()));
    // Cancel is clicked as the dialog shows: a wait that polled for it missed it on a loaded
    // machine, where the detection could end before the poll came round.
    struct CancelAtShow : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* dialog = qobject_cast<CDetectFile*>(watched);
            if (dialog != nullptr && event->type() == QEvent::Show && !Stopped) {
                Stopped = true;
                dialog->CancelButton()->click();
            }
            return false;
        }
        bool Stopped = false;
    } cancel;
    qApp->installEventFilter(&cancel);
    QTest::mouseClick(rig.form->SplitButton(), Qt::LeftButton);
    qApp->removeEventFilter(&cancel);
    ASSERT_TRUE(cancel.Stopped);
    const std::string& log = rig.Frame().Run.LogText;
    EXPECT_NE(log.find(path.string()), std::string::npos) << log;
    EXPECT_NE(log.find(UiText(rig.Frame().Ui, sid::AbortedByUser)), std::string::npos) << log;
    EXPECT_EQ(log.find(UiText(rig.Frame().Ui, sid::NotValidPst)), std::string::npos) << log;
}

}  // namespace
}  // namespace pelmora
