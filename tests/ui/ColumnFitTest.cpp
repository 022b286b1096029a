// Columns sharing a list's width and the headings set on several lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include "FormTestSupport.h"
#include "ui/ColumnFit.h"

namespace pelmora {
namespace {

// A list of one column holding the texts.
struct OneColumnList {
    explicit OneColumnList(const QStringList& texts) {
        for (const QString& text : texts) model.appendRow(new QStandardItem(text));
        view.setModel(&model);
        view.setRootIsDecorated(false);
    }
    QStandardItemModel model;
    QTreeView view;
};

TEST(ColumnFit, ColumnsGetTheirRoomBackLevelByLevel) {
    // A fixed column, a name, a time and a path, at the levels least, readable name, parting
    // paths (the same here: no two files share a name) and wanted.
    const std::vector<ColumnNeed> needs{
        {{30, 30, 30, 30}}, {{40, 100, 100, 140}}, {{90, 90, 90, 90}}, {{50, 50, 50, 350}}};
    const struct {
        int Available;
        std::vector<int> Widths;
    } cases[] = {
        // Room for all: the grow column takes what is left over.
        {700, {30, 140, 90, 440}},
        {610, {30, 140, 90, 350}},
        // Names readable; name and path share the rest by what they want more.
        {400, {30, 115, 90, 165}},
        // The name on its way to readable; the path keeps its least.
        {255, {30, 85, 90, 50}},
        // Not even the least fits: the least, and the view scrolls.
        {100, {30, 40, 90, 50}},
    };
    for (const auto& c : cases) {
        const std::vector<int> widths = ShareWidth(needs, c.Available, 3);
        EXPECT_EQ(widths, c.Widths) << c.Available;
        if (c.Available >= 210) {
            int total = 0;
            for (int width : widths) total += width;
            EXPECT_EQ(total, c.Available) << c.Available;
        }
    }
}

// A heading shown on several lines while its list was narrow, on as many as its least width
// takes (here both), shows on one line once the list has room for it, with the margins the
// header adds to the text: measured as the heading is drawn, never a few pixels short.
TEST(ColumnFit, AHeadingWrappedWhileNarrowShowsOnOneLineOnceThereIsRoom) {
    QStandardItemModel model;
    model.appendRow({new QStandardItem("/a/"), new QStandardItem("/mail/archive/a.pst")});
    QTreeView view;
    view.setModel(&model);
    view.setRootIsDecorated(false);
    ColumnFitter fitter(
        &view, view.header(),
        [](int) { return ColumnFitter::Column{.Way = ColumnFitter::Gives::Path}; }, 1);
    const QString heading = QString::fromUtf8("Carpeta de archivo de correo");
    fitter.SetHeadings({heading, "Ruta"});
    view.resize(100, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    fitter.Fit();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(),
              WrappedHeading(heading, view.header()->fontMetrics(), 2));
    ASSERT_EQ(model.headerData(0, Qt::Horizontal).toString().count(u'\n'), 1);
    view.resize(900, 200);
    ASSERT_TRUE(QTest::qWaitFor([&view] { return view.viewport()->width() > 800; }));
    fitter.Fit();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), heading);
    // Drawn whole: never in bold, which the header would make room for, as no row highlights it.
    EXPECT_TRUE(test::CutHeadings(*view.header()).isEmpty());
    view.header()->resizeSection(0, view.header()->sectionSize(0) - 8);
    EXPECT_EQ(test::CutHeadings(*view.header()), QStringList{heading});
}

TEST(ColumnFit, HeadingsBreakWhereTheirWidestLineIsNarrowest) {
    const QFontMetrics font(QApplication::font());
    // Two lines at most by default: a third stands the words one under another.
    const QString english = WrappedHeading("Apply Upto File Index", font);
    EXPECT_EQ(english, "Apply Upto\nFile Index");
    EXPECT_EQ(WrappedHeading("Apply Upto File Index", font, 3).count('\n'), 2);
    EXPECT_EQ(QString(english).replace('\n', ' '), "Apply Upto File Index");
    EXPECT_EQ(WrappedHeading("Index", font), "Index");
    // Japanese is written without spaces: it breaks between words, nothing is lost, and no
    // word is cut in two.
    const QString japanese = QString::fromUtf8("適用する最後のファイル番号");
    const QString wrapped = WrappedHeading(japanese, font);
    EXPECT_GE(wrapped.count('\n'), 1);
    EXPECT_EQ(QString(wrapped).remove('\n'), japanese);
    for (const char* heading : {"適用する最後のファイル番号", "分割サイズ (GB)", "ファイルのパス",
                                "保存先のパス", "更新日時"}) {
        const QString lines = WrappedHeading(QString::fromUtf8(heading), font);
        for (const char* word : {"適用する", "最後の", "ファイル", "番号", "分割", "サイズ", "パス",
                                 "保存先の", "更新日時"}) {
            if (QString::fromUtf8(heading).contains(QString::fromUtf8(word))) {
                EXPECT_TRUE(lines.contains(QString::fromUtf8(word))) << lines.toStdString();
            }
        }
    }
    // A line never starts with a small kana or the long-vowel mark.
    for (const char* heading : {"ファイルのパス", "適用する最後のファイル番号", "サイズ"}) {
        const QStringList lines = WrappedHeading(QString::fromUtf8(heading), font).split('\n');
        for (const QString& line : lines) {
            EXPECT_FALSE(QString::fromUtf8("ァィゥェォッャュョー").contains(line.front()))
                << line.toStdString();
        }
    }
    EXPECT_EQ(WrappedHeading("Apply Upto File Index", font, 1), "Apply Upto File Index");
}

// The room a path column asks for where files of one name part follows the paths as they are
// changed, added and removed.
TEST(ColumnFit, PathsOfFilesOfOneNameAskForTheirPartingEndsAsTheyChange) {
    OneColumnList list({"/mail/the-first-archive-folder/outlook.pst",
                        "/mail/the-other-archive-folder/another.pst"});
    QStandardItemModel& model = list.model;
    QTreeView& view = list.view;
    ColumnFitter fitter(
        &view, view.header(),
        [](int) {
            return ColumnFitter::Column{.Way = ColumnFitter::Gives::Path, .NameShownApart = true};
        },
        0);
    fitter.SetHeadings({"Path"});
    const auto parts = [&fitter] {
        const ColumnNeed need = fitter.Need();
        return need.Width[PartingPathLevel] > need.Width[ReadableNameLevel];
    };
    EXPECT_FALSE(parts());
    model.setData(model.index(1, 0), "/mail/the-other-archive-folder/outlook.pst");
    EXPECT_TRUE(parts());
    model.removeRow(1);
    EXPECT_FALSE(parts());
    model.appendRow(new QStandardItem("/mail/a-third-archive-folder/outlook.pst"));
    EXPECT_TRUE(parts());
}

}  // namespace
}  // namespace pelmora
