// pelmora-grid-look DIR: the criteria grid of three files in its By Date and By Size layouts,
// with copied-down shades and open editors, and the dialog of set-aside files; a screenshot of
// the whole screen after each (run under xvfb-run; uses imagemagick's import).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "CriteriaGridDriver.h"
#include "FormTestSupport.h"
#include "support/Fixtures.h"
#include "ui/CriteriaGrid.h"
#include "ui/SelectionDialog.h"

using namespace pelmora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? argv[1] : ".";
    test::FormRig rig;
    rig.Form.setWindowTitle("Pelmora");
    rig.Form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    auto fixture = [](const char* name) {
        return QString::fromStdString(test::Fixture(name).string());
    };
    rig.Drop({fixture("contacts.pst"), fixture("msgInMsg.pst"), fixture("pstsdk-sample1.pst")});
    CCriteriaGrid& grid = *rig.Form.CriteriaGrid();
    test::GridDriver drive(grid);
    drive.SetDate(0, grid_columns::DateStart, QDate(2015, 3, 14));
    drive.Choose(0, grid_columns::DateStartUpto, "3");
    drive.SetDate(1, grid_columns::DateEnd, QDate(2019, 7, 1));
    drive.Choose(1, grid_columns::DateEndUpto, "3");
    rig.Host.Folder = "/tmp/split-out";
    drive.Click(0, grid_columns::DateDestination);
    drive.Choose(0, grid_columns::DateDestinationUpto, "2");
    test::ScreenShot(dir, "grid-1-by-date");
    drive.Click(2, grid_columns::DateEnd);
    QDateEdit* picker = grid.CriteriaDatePicker();  // its arrow drops the calendar down
    QTest::mouseClick(picker, Qt::LeftButton, {},
                      QPoint(picker->width() - 6, picker->height() / 2));
    test::ScreenShot(dir, "grid-2-date-picker");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    grid.List()->EndCellEdit(false);

    rig.Form.OptionRadio(SplitChoice::BySize)->click();
    drive.Choose(1, grid_columns::SizeGb, "20");
    drive.Choose(1, grid_columns::SizeGbUpto, "3");
    drive.Click(0, grid_columns::SizeGbUpto);
    test::ScreenShot(dir, "grid-3-by-size-apply-upto");
    grid.ApplyUptoCombo()->hidePopup();
    grid.List()->EndCellEdit(false);

    CPSTSelectionDlg::Show(
        CPSTSelectionDlg::Undersized,
        {fixture("contacts.pst").toStdString(), fixture("msgInMsg.pst").toStdString()}, &rig.Form);
    test::ScreenShot(dir, "grid-4-selection-dialog");
    return 0;
}
