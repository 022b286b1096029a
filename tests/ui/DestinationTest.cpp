// The destination field and its Browse button on the single-file form.
#include <gtest/gtest.h>

#include <QLineEdit>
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

}  // namespace
}  // namespace pelmora::test
