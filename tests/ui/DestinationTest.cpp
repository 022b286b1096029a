// The destination field and its Browse button on the single-file form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "FormTestSupport.h"
#include "ui/FormStrings.h"

namespace pelmora::test {
namespace {

TEST(Destination, BrowseAsksOnlyForOneCheckedFile) {
    ScratchDir dir("destination");
    for (const char* name : {"a.pst", "b.pst"}) std::ofstream(dir.Path / name) << "x";
    FormRig rig;
    QLineEdit* field = rig.Form.DestinationEdit();
    EXPECT_TRUE(field->isReadOnly());
    rig.Host.Folder = "/chosen";

    // No file, then two checked files: refused before any folder is chosen.
    rig.Form.OnBrowseDestination();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSelectPstCaption, IdSelectSourcePst)});
    rig.Drop({QString::fromStdString((dir.Path / "a.pst").string()),
              QString::fromStdString((dir.Path / "b.pst").string())});
    rig.Form.OnBrowseDestination();
    EXPECT_EQ(rig.TakeAsked(), std::vector<std::string>{Message(IdProductName, IdSelectSinglePst)});
    EXPECT_TRUE(field->text().isEmpty());
    rig.Form.OnFileListColumnClick(0);  // none checked
    rig.Form.OnBrowseDestination();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSelectPstCaption, IdSelectSourcePst)});
    EXPECT_TRUE(field->text().isEmpty());

    // One checked: the chosen folder, a root as it is; a cancelled choice changes nothing; a
    // choice without a path empties the field and says so.
    rig.Form.FileList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    const struct {
        QString Chosen;
        QString Field;
        std::vector<std::string> Asked;
    } table[] = {
        {"/chosen", "/chosen", {}},
        {QString(), "/chosen", {}},
        {"/", "/", {}},
        {"", "", {Message(IdSelectDestinationCaption, IdSelectValidDestination)}},
    };
    for (const auto& row : table) {
        rig.Host.Folder = row.Chosen;
        const QString before = field->text();
        rig.Form.OnBrowseDestination();
        // The picker opens at the destination shown, not in the program's working folder.
        EXPECT_EQ(rig.Host.StartFolders.back(), before) << row.Chosen.toStdString();
        EXPECT_EQ(field->text(), row.Field) << row.Chosen.toStdString();
        EXPECT_EQ(rig.TakeAsked(), row.Asked) << row.Chosen.toStdString();
    }
}

// A destination chosen with Browse shows whole where the form has room for it, and by its end
// (the folder chosen) where it has not; the tooltip gives it whole.
TEST(Destination, AChosenFolderShowsWholeOrByItsEndAndWholeOnHover) {
    ScratchDir dir("destination-shown");
    std::ofstream(dir.Path / "a.pst") << "x";
    FormRig rig;
    rig.Form.resize(1366, 700);
    rig.Form.show();
    rig.Drop({QString::fromStdString((dir.Path / "a.pst").string())});
    QTest::mouseClick(rig.Form.OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
    QLineEdit* field = rig.Form.DestinationEdit();
    for (const QString& chosen :
         {QString("/home/someone/Documents/Split outputs"),
          QString("/home/someone/Documents/mail/archives of the office/every year/split/2026")}) {
        rig.Host.Folder = chosen;
        QTest::mouseClick(rig.Form.BrowseButton(), Qt::LeftButton);
        ASSERT_EQ(field->text(), chosen);
        QApplication::processEvents();
        EXPECT_EQ(field->toolTip(), chosen);
        // What the field shows: the text from where it scrolled to, in its text's room.
        QStyleOptionFrame frame;
        frame.initFrom(field);
        frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
        const QRect room =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field);
        // The edit keeps two pixels of its own on each side of its text.
        const bool whole = field->fontMetrics().horizontalAdvance(chosen) <= room.width() - 4;
        if (chosen.size() < 40) {
            EXPECT_TRUE(whole) << field->width();
        }
        EXPECT_EQ(field->cursorPosition(), chosen.size());
    }
}

}  // namespace
}  // namespace pelmora::test
