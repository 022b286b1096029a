// The several-files layout's lists as a user meets them: paths that show where files of one
// name part, and columns the user widens by dragging their dividers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "FormTestSupport.h"
#include "app/LanguageCatalogs.h"
#include "platform/LocalMidnight.h"
#include "support/Fixtures.h"
#include "support/PinnedZone.h"
#include "ui/ColumnFit.h"
#include "ui/CriteriaGrid.h"
#include "ui/HomeFormParts.h"

namespace pelmora::test {
namespace {

// Records the text each cell of a view shows as the style draws it: the cell's text cut the
// way the view asks, to the room the style gives it.
class ShownTextStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            cell && element == CE_ItemViewItem) {
            const int margin = pixelMetric(PM_FocusFrameHMargin, option, widget) + 1;
            const QRect text = subElementRect(SE_ItemViewItemText, option, widget);
            Shown << cell->fontMetrics.elidedText(cell->text, cell->textElideMode,
                                                  text.width() - 2 * margin);
            Columns << cell->index.column();
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QStringList Shown;
    mutable QList<int> Columns;  // the column of each text shown
};

QString PathOf(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

struct SeveralFiles {
    SeveralFiles() : dir("file-columns") {
        for (const char* folder : {"mail/2019", "mail/2020"}) {
            std::filesystem::create_directories(dir.Path / folder);
            std::ofstream(dir.Path / folder / "outlook.pst") << "x";
        }
        std::ofstream(dir.Path / "other.pst") << "x";
        rig.Form.resize(1366, 700);
        rig.Form.show();
        rig.Drop({PathOf(dir.Path / "mail/2019/outlook.pst"),
                  PathOf(dir.Path / "mail/2020/outlook.pst"), PathOf(dir.Path / "other.pst")});
    }
    ScratchDir dir;
    FormRig rig;
};

TEST(FileListColumns, PathsShowWhereFilesOfOneNamePart) {
    const QStringList tails =
        DistinguishingTails({"/m/2019/archive/outlook.pst", "/m/2020/archive/outlook.pst",
                             "/m/other.pst", "/x/solo.pst", "/m/2019/archive/outlook.pst"});
    EXPECT_EQ(tails, (QStringList{"outlook.pst", "2020/archive/outlook.pst", "other.pst",
                                  "solo.pst", "outlook.pst"}));
    EXPECT_EQ(DistinguishingTails({"/only/one.pst"}), QStringList{"one.pst"});
    EXPECT_EQ(
        DistinguishingTails({"/tmp/x/copy/a.pst", "/work/fixtures/a.pst", "/o/out/", "/p/out/"}),
        (QStringList{"copy/a.pst", "fixtures/a.pst", "o/out", "p/out"}));

    SeveralFiles files;
    ShownTextStyle fileStyle;
    ShownTextStyle gridStyle;
    QTreeWidget* list = files.rig.Form.FileList();
    QTableWidget* grid = files.rig.Form.CriteriaList();
    ASSERT_TRUE(grid->isVisible());
    list->setStyle(&fileStyle);
    grid->setStyle(&gridStyle);
    list->viewport()->repaint();
    grid->viewport()->repaint();
    // Narrow as they are, the paths of the two files of one name show the folders where they
    // part, not the name they share.
    for (const auto* style : {&fileStyle, &gridStyle}) {
        for (const char* folder : {"019/", "020/"}) {
            EXPECT_FALSE(style->Shown.filter(folder).isEmpty())
                << folder << " in " << style->Shown.join(" | ").toStdString();
        }
    }
    list->setStyle(nullptr);
    grid->setStyle(nullptr);
}

// A batch keeps its destinations as it read them, without a closing separator; no column shows
// a destination's name, so a narrow cell keeps the end of the path, not its parent folder.
TEST(FileListColumns, ANarrowDestinationCellKeepsTheFolderItNames) {
    SeveralFiles files;
    CMainFrame& frame = files.rig.Frame;
    const QString far = PathOf(files.dir.Path / "a-long-way-down/to-the-outputs/of-every-year");
    frame.ClearSplitJobList();
    const char* sources[] = {"mail/2019/outlook.pst", "mail/2020/outlook.pst", "other.pst"};
    for (int i = 0; i < 3; ++i) {
        SplitJobEntry entry;
        entry.SourcePath = (files.dir.Path / sources[i]).string();
        entry.FileName = std::filesystem::path(entry.SourcePath).filename().string();
        entry.DestinationFolder = far.toStdString() + "/split-" + std::to_string(i + 1);
        entry.StartTime = LocalMidnight(2020, 1, 1);
        entry.EndTime = LocalMidnight(2021, 1, 1);
        entry.Index = i + 1;
        entry.Selected = true;
        frame.Job.JobList.push_back(entry);
    }
    frame.Files.BatchLoaded = true;
    frame.Files.LoadedBatchSplitKind = BatchSplitKind::Date;
    files.rig.Form.FillCriteriaGrid();
    QTableWidget* grid = files.rig.Form.CriteriaList();
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->item(0, grid_columns::DateDestination)->text(), far + "/split-1");

    // The grid takes its new room in the form before it is drawn.
    QApplication::processEvents();
    ShownTextStyle style;
    grid->setStyle(&style);
    grid->viewport()->repaint();
    grid->setStyle(nullptr);
    for (const char* end : {"split-1", "split-2", "split-3"}) {
        EXPECT_FALSE(style.Shown.filter(end).isEmpty())
            << end << " in " << style.Shown.join(" | ").toStdString();
    }
    // The cells are narrow: the paths are cut.
    EXPECT_TRUE(style.Shown.filter(far).isEmpty()) << style.Shown.join(" | ").toStdString();
}

// A file whose whole path does not fit beside its name: the path cell shows its folders, and the
// room the path cannot use goes to the name, which shows whole (German: long headings and times).
TEST(FileListColumns, TheNameTakesTheRoomItsPathCannotUse) {
    LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
    const std::string name = "pst2john-2003_no-encryption_quickquick.pst";
    const QString path = PathOf(Fixture(name));
    for (const int language : {0, 2}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(catalogs.Switch(language));
        FormRig rig;
        rig.Form.ApplyLanguageToForm();
        rig.Form.resize(1366, 700);
        rig.Form.show();
        rig.Drop({path});
        QTreeWidget* list = rig.Form.FileList();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        QApplication::processEvents();
        ShownTextStyle style;
        list->setStyle(&style);
        list->viewport()->repaint();
        list->setStyle(nullptr);
        EXPECT_TRUE(style.Shown.contains(QString::fromStdString(name)))
            << style.Shown.join(" | ").toStdString();
        EXPECT_FALSE(style.Shown.contains(path)) << style.Shown.join(" | ").toStdString();
    }
    catalogs.Switch(0);
}

// The time column keeps one form of the time whatever its width: a Japanese list widened
// from its least width to the whole screen showed the weekday and seconds only once it was
// wide, so that the times changed form while a run widened the column.
TEST(FileListColumns, TheTimeKeepsOneFormWhateverTheColumnsWidth) {
    PinnedZone zone("Asia/Tokyo");
    LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
    ASSERT_TRUE(catalogs.Switch(5));
    ScratchDir dir("file-time");
    const std::filesystem::path file = dir.Path / "outlook.pst";
    std::ofstream(file) << "x";
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::from_sys(
                  std::chrono::system_clock::from_time_t(MomentInZone(2026, 12, 16, 23, 45))));
    FormRig rig;
    rig.Form.ApplyLanguageToForm();
    rig.Form.show();
    rig.Drop({PathOf(file)});
    QTreeWidget* list = rig.Form.FileList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    for (const int width : {rig.Form.minimumSizeHint().width(), 1366}) {
        SCOPED_TRACE(width);
        rig.Form.resize(width, 700);
        QApplication::processEvents();
        ShownTextStyle style;
        list->setStyle(&style);
        list->viewport()->repaint();
        list->setStyle(nullptr);
        ASSERT_TRUE(style.Columns.contains(form_parts::TimeColumn))
            << style.Shown.join(" | ").toStdString();
        EXPECT_EQ(style.Shown[style.Columns.indexOf(form_parts::TimeColumn)].toStdString(),
                  "2026/12/16 23:45");
    }
    catalogs.Switch(0);
}

// A click on an option's round button, where a user clicks it: a radio wider than its text
// takes no click beyond the text.
void ClickOption(CHomeForm& form, SplitChoice choice) {
    QRadioButton* radio = form.OptionRadio(choice);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->height() / 2, radio->height() / 2));
}

// The several-files layout, By Date and By Size, in every language: each heading stands on two
// lines at most, both at 1366 pixels and at the window's least width (the Spanish file path's
// heading and the other long headings stood on three, a word to a line), and takes no more lines
// than its column's width needs; the file name's heading takes one, and at 1366 pixels neither
// list scrolls sideways.
TEST(FileListColumns, HeadingsTakeAtMostTwoLinesAndNoMoreThanTheirWidthNeeds) {
    LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
    ScratchDir dir("heading-lines");
    std::filesystem::create_directories(dir.Path / "copy");
    std::filesystem::copy_file(Fixture("contacts.pst"), dir.Path / "copy/contacts.pst");
    const QStringList paths = {PathOf(Fixture("contacts.pst")), PathOf(Fixture("msgInMsg.pst")),
                               PathOf(dir.Path / "copy/contacts.pst"),
                               PathOf(Fixture("pst2john-2003_no-encryption_quickquick.pst"))};
    // The width the header asks for a column with that heading, as the fitter measures it.
    const auto needs = [](QHeaderView* header, int column, const QString& text) {
        QAbstractItemModel* model = header->model();
        const QVariant shown = model->headerData(column, Qt::Horizontal);
        const QSignalBlocker quiet(model);
        model->setHeaderData(column, Qt::Horizontal, text);
        const int width = header->sectionSizeHint(column);
        model->setHeaderData(column, Qt::Horizontal, shown);
        return width;
    };
    const auto checkHeadings = [&needs](CHomeForm& form, int language) {
        for (QHeaderView* header :
             {form.FileList()->header(), form.CriteriaList()->horizontalHeader()}) {
            for (int column = 0; column < header->count(); ++column) {
                const QString shown =
                    header->model()->headerData(column, Qt::Horizontal).toString();
                const int lines = static_cast<int>(shown.count(u'\n')) + 1;
                EXPECT_LE(lines, 2) << shown.toStdString();
                if (lines == 1) continue;
                // Japanese is written without spaces; the others break at one.
                const QString heading =
                    QString(shown).replace(u'\n', language == 5 ? QString() : QString(u' '));
                EXPECT_GT(needs(header, column, heading), header->sectionSize(column))
                    << shown.toStdString() << " in " << header->sectionSize(column) << " px";
            }
        }
    };
    for (const int language : {0, 1, 2, 3, 4, 5}) {
        ASSERT_TRUE(catalogs.Switch(language));
        for (const SplitChoice option : {SplitChoice::ByDate, SplitChoice::BySize}) {
            SCOPED_TRACE(testing::Message()
                         << "language " << language << ", option " << static_cast<int>(option));
            FormRig rig;
            rig.Form.ApplyLanguageToForm();
            rig.Form.resize(1366, 700);
            rig.Form.show();
            rig.Drop(paths);
            ClickOption(rig.Form, option);
            ASSERT_EQ(rig.Form.CriteriaList()->rowCount(), 4);
            ASSERT_EQ(rig.Frame.Job.Mode,
                      option == SplitChoice::ByDate ? SplitMode::Date : SplitMode::Size);
            QApplication::processEvents();
            checkHeadings(rig.Form, language);
            // The file name's heading stands on one line in both lists, and the form still
            // fits a screen 1366 pixels wide: neither list scrolls sideways.
            const std::pair<QHeaderView*, int> names[] = {
                {rig.Form.FileList()->header(), form_parts::NameColumn},
                {rig.Form.CriteriaList()->horizontalHeader(), grid_columns::FileName}};
            for (const auto& [header, column] : names) {
                const QString name = header->model()->headerData(column, Qt::Horizontal).toString();
                EXPECT_FALSE(name.contains(u'\n')) << name.toStdString();
            }
            EXPECT_LE(rig.Form.minimumSizeHint().width(), 1366);
            EXPECT_EQ(rig.Form.width(), 1366);
            EXPECT_EQ(rig.Form.FileList()->horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(rig.Form.CriteriaList()->horizontalScrollBar()->maximum(), 0);

            // At the least width the form takes, the grid still shows, its headings on two
            // lines at most.
            rig.Form.resize(rig.Form.minimumSizeHint().width(), 700);
            QApplication::processEvents();
            ASSERT_TRUE(rig.Form.CriteriaList()->isVisible());
            checkHeadings(rig.Form, language);
        }
    }
    catalogs.Switch(0);
}

// Names cut in the middle read apart where the plain cut would make them alike: the part where
// they differ stays, with as much of their start and end as fits; a name alone, or one that
// reads apart from the others anyway, is cut as ever.
TEST(FileListColumns, NamesCutInTheMiddleReadApart) {
    const QFontMetrics font(QApplication::font());
    const QString high = "pst2john-2003_high-encryption_quickquick.pst";
    const QString no = "pst2john-2003_no-encryption_quickquick.pst";
    const QString other = "contacts-of-the-whole-office-2019.pst";
    EXPECT_EQ(DistinctElidedName(high, {no}, font, 2000), high);
    const int character = font.averageCharWidth();
    for (const int chars : {9, 12, 16, 22, 30}) {
        SCOPED_TRACE(chars);
        const int width = chars * character;
        const QString a = DistinctElidedName(high, {no, other}, font, width);
        const QString b = DistinctElidedName(no, {high, other}, font, width);
        EXPECT_NE(a, b);
        EXPECT_TRUE(a.contains("hi")) << a.toStdString() << " | " << b.toStdString();
        EXPECT_TRUE(b.contains("no")) << a.toStdString() << " | " << b.toStdString();
        for (const QString& shown : {a, b}) EXPECT_LE(font.horizontalAdvance(shown), width);
        // Where the plain cuts already differ, or no other name is alike, the plain cut.
        EXPECT_EQ(DistinctElidedName(other, {high, no}, font, width),
                  font.elidedText(other, Qt::ElideMiddle, width));
        EXPECT_EQ(DistinctElidedName(high, {}, font, width),
                  font.elidedText(high, Qt::ElideMiddle, width));
    }
    // With room for more than the differing part, the name's start and its end show around it.
    const QString wide = DistinctElidedName(high, {no}, font, 22 * character);
    EXPECT_TRUE(wide.startsWith("pst")) << wide.toStdString();
    EXPECT_TRUE(wide.endsWith(".pst")) << wide.toStdString();
}

// The several-files layout in every language with the two samples whose names differ only in
// their middle: the two names read apart in both lists, the short names show whole, and a hover
// over a name shows the file's whole path.
TEST(FileListColumns, NamesReadApartAndShowWholeOnHover) {
    LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
    const QString high = PathOf(Fixture("pst2john-2003_high-encryption_quickquick.pst"));
    const QString no = PathOf(Fixture("pst2john-2003_no-encryption_quickquick.pst"));
    for (const int language : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(catalogs.Switch(language));
        FormRig rig;
        rig.Form.ApplyLanguageToForm();
        rig.Form.resize(1366, 700);
        rig.Form.show();
        rig.Drop({PathOf(Fixture("contacts.pst")), PathOf(Fixture("msgInMsg.pst")), high, no});
        QTest::mouseClick(rig.Form.OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
        ASSERT_EQ(rig.Form.CriteriaList()->rowCount(), 4);
        QApplication::processEvents();
        const std::pair<QAbstractItemView*, int> views[] = {
            {rig.Form.FileList(), form_parts::NameColumn},
            {rig.Form.CriteriaList(), grid_columns::FileName}};
        for (const auto& [view, column] : views) {
            ShownTextStyle style;
            view->setStyle(&style);
            view->viewport()->repaint();
            view->setStyle(nullptr);
            QStringList names;
            for (qsizetype i = 0; i < style.Shown.size(); ++i)
                if (style.Columns[i] == column && !style.Shown[i].startsWith("contacts") &&
                    !style.Shown[i].startsWith("msgIn"))
                    names << style.Shown[i];
            ASSERT_EQ(names.size(), 2) << style.Shown.join(" | ").toStdString();
            EXPECT_NE(names[0], names[1]) << names[0].toStdString();

            // The tooltip of the name of the last row, where the mouse rests on it.
            QToolTip::hideText();
            const QModelIndex last = view->model()->index(3, column);
            ASSERT_EQ(last.data().toString(), QFileInfo(no).fileName());
            const QPoint at = view->visualRect(last).center();
            QHelpEvent hover(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
            QApplication::sendEvent(view->viewport(), &hover);
            ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
            EXPECT_EQ(QFileInfo(QToolTip::text()).canonicalFilePath(),
                      QFileInfo(no).canonicalFilePath());
            EXPECT_TRUE(QToolTip::text().startsWith(u'/')) << QToolTip::text().toStdString();
            QToolTip::hideText();
        }
    }
    catalogs.Switch(0);
}

// Drags the divider at the right of a column by dx pixels, as the mouse does.
void DragDivider(QHeaderView* header, int column, int dx) {
    const int right = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const QPoint from(right, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(header->viewport(), from + QPoint(dx * step / 4, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(dx, 0));
}

TEST(FileListColumns, AColumnTheUserWidensKeepsItsWidth) {
    SeveralFiles files;
    CHomeForm& form = files.rig.Form;
    const std::pair<QAbstractItemView*, QHeaderView*> views[] = {
        {form.FileList(), form.FileList()->header()},
        {form.CriteriaList(), form.CriteriaList()->horizontalHeader()}};
    for (const auto& [view, header] : views) {
        // A lambda below waits on the view: a named copy, as clang before 16 captures no binding.
        QAbstractItemView* const list = view;
        const int column = view == form.FileList() ? int(form_parts::NameColumn) : 1;
        const int before = header->sectionSize(column);
        DragDivider(header, column, 150);
        EXPECT_GE(header->sectionSize(column), before + 140);
        // The list fits its columns again when the window changes its size; the widened
        // column keeps its width, and the list scrolls sideways to show the rest.
        const int viewWidth = view->viewport()->width();
        form.resize(form.width() - 60, form.height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->viewport()->width() < viewWidth; }));
        EXPECT_GE(header->sectionSize(column), before + 140);
    }
    EXPECT_GT(form.FileList()->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace pelmora::test
