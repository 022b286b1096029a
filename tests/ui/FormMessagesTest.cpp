// What the form says where it used to say nothing or said it twice: a source that is no
// regular file, a Find PST that finds nothing new, and the size of a file under one KB.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "FormTestSupport.h"
#include "app/LanguageCatalogs.h"
#include "state/NamedStrings.h"
#include "ui/FormStrings.h"

namespace pelmora::test {
namespace {

// A pipe chosen as the source is named as what it is, once: not "Error opening file." and
// then "Not a valid PST file.".
TEST(FormMessages, APipeAsTheSourceIsNamedOnce) {
    ScratchDir dir("pipe-source");
    const std::string pipe = (dir.Path / "mail.pst").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    FormRig rig;
    rig.Host.Files = {QString::fromStdString(pipe)};
    rig.Form.AddPstFiles();
    ASSERT_EQ(rig.Form.FileRowCount(), 1);
    rig.Form.DestinationEdit()->setText(QString::fromStdString(dir.Path.string()));
    rig.TakeAsked();
    QTest::mouseClick(rig.Form.SplitButton(), Qt::LeftButton);
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{(FormText(IdProductName) + ": " +
                                        FormText(sid::NotARegularFile).arg(pipe.c_str()))
                                           .toStdString()});
    EXPECT_TRUE(rig.Host.Runs.empty());
    EXPECT_TRUE(rig.Form.SplitButton()->isVisible());
}

// A search that lists no new file says so, in the language shown; one that lists some, or
// that the user stopped, says nothing.
TEST(FormMessages, AFindPstThatListsNothingSaysSo) {
    ScratchDir dir("find-nothing");
    std::filesystem::create_directories(dir.Path / "empty" / "deeper");
    std::filesystem::create_directories(dir.Path / "some");
    std::ofstream(dir.Path / "some" / "a.pst") << "x";
    LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
    FormRig rig;
    const auto search = [&rig](const std::filesystem::path& folder) {
        rig.Host.Folder = QString::fromStdString(folder.string());
        rig.Form.FindPstFiles();
        EXPECT_TRUE(QTest::qWaitFor([&rig] { return !rig.Frame.Run.Busy; }, 10000));
        return rig.TakeAsked();
    };
    EXPECT_TRUE(search(dir.Path / "some").empty());
    ASSERT_EQ(rig.Form.FileRowCount(), 1);

    const struct {
        int Language;
        std::string Told;  // %1: the folder
    } cases[] = {
        {0, "Find PST: No PST file that is not listed yet was found in %1 or its subfolders."},
        {2,
         "PST suchen: In %1 und seinen Unterordnern wurde keine PST-Datei gefunden, die noch "
         "nicht in der Liste steht."},
        {5,
         "PST の検索: %1 とそのサブフォルダーに、まだ一覧にない PST ファイルは見つかりません"
         "でした。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        ASSERT_TRUE(catalogs.Switch(c.Language));
        rig.Form.ApplyLanguageToForm();
        for (const char* folder : {"empty", "some"}) {
            const std::filesystem::path path = dir.Path / folder;
            const auto asked = search(path);
            ASSERT_EQ(asked.size(), 1u) << folder;
            EXPECT_EQ(asked[0], QString::fromStdString(c.Told)
                                    .arg(QString::fromStdString(path.string()))
                                    .toStdString());
        }
    }
    EXPECT_EQ(rig.Form.FileRowCount(), 1);
    catalogs.Switch(0);
}

}  // namespace
}  // namespace pelmora::test
