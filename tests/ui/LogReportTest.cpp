// The Log Report after a split in the program's window, driven as a user drives it: its counts
// stand in one column, shown and saved; it closes with its own button; its Log Location takes a
// folder typed into it, and its folder picker has a title of its own and opens in the folder of the
// split's output; in English, French and Japanese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "WindowRig.h"
#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/LogReport.h"
#include "app/RibbonBar.h"
#include "app/ShellCommands.h"
#include "ui/FormStrings.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

// Opens the Log Report from the ribbon, as the user does.
void ClickLogReport(WindowRig& rig) {
    rig.window->Ribbon()->SetCurrentCategory(1);
    QAbstractButton* logReport = rig.window->Ribbon()->Button(cmd::LogReport);
    ASSERT_TRUE(logReport->isEnabled());
    QTest::mouseClick(logReport, Qt::LeftButton);
}

TEST(LogReport, ClosesSavesWhereTypedAndPicksFromTheOutputsFolder) {
    for (const int language : {0, 1, 5}) {
        SCOPED_TRACE(language);
        WindowRig rig;
        ShellCommands commands(*rig.window, {PELMORA_CATALOG_DIR, {}});
        rig.window->RunCommand(cmd::LanguageFirst + language);
        CHomeForm& form = *rig.form;
        const fs::path source = MakeThreeFolderPst(rig, "three-folders.pst");
        form.OnDropFiles({QString::fromStdString(source.string())});
        QTest::mouseClick(form.OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
        form.BetweenRadio()->click();
        form.StartDatePicker()->setDate(QDate(2015, 1, 1));
        form.EndDatePicker()->setDate(QDate(2023, 12, 31));
        const fs::path destination = rig.Dir() / "out";
        fs::create_directories(destination);
        form.DestinationEdit()->setText(QString::fromStdString(destination.string()));
        QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
        ASSERT_TRUE(rig.WaitForRuns(1));
        const std::vector<fs::path> outputs = PstFilesUnder(destination);
        ASSERT_EQ(outputs.size(), 1u);
        rig.Asked.clear();

        // The counts stand in one column on the screen (where a wide character need not take
        // exactly two narrow ones); Close ends the report.
        bool closed = false;
        std::set<int> countColumns;
        int countLines = 0;
        WhenDialogOpens<LogDialog>([&](LogDialog& dialog) {
            static const QRegularExpression kCount(QStringLiteral("^ [^\\t]*:[ \\t]+(\\d+)\\s*$"));
            QPlainTextEdit* text = dialog.Text();
            for (QTextBlock block = text->document()->begin(); block.isValid();
                 block = block.next()) {
                const QRegularExpressionMatch match = kCount.match(block.text());
                if (!match.hasMatch()) continue;
                ++countLines;
                QTextCursor at(block);
                at.setPosition(block.position() + static_cast<int>(match.capturedStart(1)));
                countColumns.insert(text->cursorRect(at).left());
            }
            auto* close = dialog.findChild<QPushButton*>("CloseButton");
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->text(), AppString(sid::Close));
            QTest::mouseClick(close, Qt::LeftButton);
            closed = !dialog.isVisible();
        });
        ClickLogReport(rig);
        EXPECT_TRUE(closed);
        // Total Items, Splitted Items and Total Mails at least, under one another.
        EXPECT_GE(countLines, 3);
        EXPECT_EQ(countColumns.size(), 1u);

        // Save: Browse opens the picker under its own title in the output's folder (given up),
        // then a folder typed into the field is where the log goes.
        const fs::path typed = rig.Dir() / "logs typed";
        fs::create_directories(typed);
        QString title;
        QString opened;
        WhenDialogOpens<LogDialog>([&](LogDialog& dialog) {
            WhenDialogOpens<LogLocationDialog>([&](LogLocationDialog& location) {
                WhenDialogOpens<QFileDialog>([&](QFileDialog& picker) {
                    title = picker.windowTitle();
                    opened = picker.directory().absolutePath();
                    QTest::keyClick(&picker, Qt::Key_Escape);
                });
                QTest::mouseClick(location.findChild<QPushButton*>("BrowseButton"), Qt::LeftButton);
                auto* field = location.findChild<QLineEdit*>("LogFolderEdit");
                field->selectAll();
                QTest::keyClicks(field, QString::fromStdString(typed.string()));
                QTest::keyClick(field, Qt::Key_Return);
            });
            QTest::mouseClick(dialog.findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        });
        ClickLogReport(rig);
        EXPECT_EQ(title, AppString(sid::LogFolderTitle));
        EXPECT_NE(title, AppString(sid::SelectDestination));
        if (language == 1) {
            EXPECT_TRUE(title.startsWith(QString::fromUtf8("Sélectionnez")));
        }
        EXPECT_EQ(opened.toStdString(), outputs[0].parent_path().string());
        std::vector<fs::path> saved;
        for (const auto& entry : fs::directory_iterator(typed)) saved.push_back(entry.path());
        ASSERT_EQ(saved.size(), 1u);
        std::ifstream in(saved[0], std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes, AlignedCounts(rig.Frame().Run.LogText));
        EXPECT_EQ(bytes.find('\t'), std::string::npos);
        ASSERT_EQ(rig.Asked.size(), 1u);
        EXPECT_NE(rig.Asked[0].find(saved[0].string()), std::string::npos) << rig.Asked[0];
        EXPECT_EQ(rig.window->LogFolder.toStdString(), typed.string());
        rig.window->RunCommand(cmd::LanguageFirst);
    }
}

}  // namespace
}  // namespace pelmora::test
