/*
 * Tests CListCtrlEx's in-place cell editing and its colours. ListRig builds a shown window holding
 * a four-column list and a button that can take the focus. Each test attaches QLineEdit editors
 * per column, row or cell, opens an edit with BeginCellEdit and ends it by key, focus, scroll,
 * another edit or EndCellEdit. It then reads the result back through CellText, CellValue and
 * CellColours. Each test or case builds its own rig, so no editor or record carries over between
 * them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "ui/EditableList.h"

namespace pelmora::test {
namespace {

// A shown list of rows x 4 cells ("r,c"), with a button beside it to take the focus.
struct ListRig {
    // Every cell holds "row,column", so row 2, column 3 reads "2,3", which is the text the tests
    // expect to survive a discarded edit.
    explicit ListRig(int rows = 3) {
        auto* layout = new QVBoxLayout(&window);
        list = new CListCtrlEx(&window);
        other = new QPushButton(QStringLiteral("elsewhere"), &window);
        layout->addWidget(list);
        layout->addWidget(other);
        list->setColumnCount(4);
        list->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 4; ++c) list->SetCell(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        }
        window.resize(600, 300);
        window.show();
        // Key clicks and focus changes reach the editor only in an active window; the wait's
        // result is discarded, so the rig goes on even if activation is not confirmed.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    void Click(int row, int column) {
        // The view reads clicks in its viewport's coordinates, which visualRect also uses, so the
        // cell's centre hits that cell.
        const QRect place = list->visualRect(list->model()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    // An editor the list takes over when it is attached.
    static QLineEdit* Editor() { return new QLineEdit; }

    // The layout, list and button are Qt children of window and are deleted with it; an editor
    // from Editor() has no parent until the list takes it over.
    QWidget window;
    CListCtrlEx* list = nullptr;
    QPushButton* other = nullptr;
};

// Types a new text into the open editor.
void Retype(QLineEdit* editor, const QString& text) {
    // Selecting first makes the typed text replace "r,c" instead of being appended to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

TEST(EditableList, EndingAnEditByEachRoute) {
    struct Case {
        const char* Name;
        void (*End)(ListRig& rig, QLineEdit* editor);
        bool Written;
    };
    // Only Escape discards the typed text; every other route, including opening another cell,
    // writes it.
    const Case cases[] = {
        {"Enter", [](ListRig&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }, true},
        {"Escape", [](ListRig&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Escape); }, false},
        {"focus elsewhere", [](ListRig& rig, QLineEdit*) { rig.other->setFocus(); }, true},
        {"click elsewhere",
         [](ListRig& rig, QLineEdit*) { QTest::mouseClick(rig.other, Qt::LeftButton); }, true},
        {"scroll",
         [](ListRig& rig, QLineEdit*) {
             rig.list->verticalScrollBar()->setValue(rig.list->verticalScrollBar()->maximum());
         },
         true},
        {"another cell",
         [](ListRig& rig, QLineEdit*) { EXPECT_TRUE(rig.list->BeginCellEdit(0, 2)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // With 3 rows the scroll bar's maximum could be zero, and the "scroll" case would move
        // nothing.
        ListRig rig(40);  // tall enough to scroll
        QLineEdit* editor = rig.Editor();
        rig.list->SetColumnEditor(1, editor, nullptr, nullptr);
        // Column 2 shares the editor, so "another cell" reopens that same editor on (0,2) after
        // writing (1,1).
        rig.list->SetColumnEditor(2, editor, nullptr, nullptr);
        ASSERT_TRUE(rig.list->BeginCellEdit(1, 1));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text(), "1,1");
        // The editor is placed exactly over its cell's rectangle.
        EXPECT_EQ(editor->geometry(), rig.list->visualRect(rig.list->model()->index(1, 1)));
        Retype(editor, "new");
        c.End(rig, editor);
        EXPECT_EQ(rig.list->CellText(1, 1), c.Written ? "new" : "1,1");
        // A second end request finds nothing open.
        rig.list->EndCellEdit(true);
        EXPECT_EQ(rig.list->CellText(1, 1), c.Written ? "new" : "1,1");
    }
}

// The columns share the width anew while a cell is edited (the window is resized): the open
// editor stays over its cell.
TEST(EditableList, TheEditorFollowsItsCellWhenColumnsResize) {
    ListRig rig;
    QLineEdit* editor = rig.Editor();
    rig.list->SetColumnEditor(2, editor, nullptr, nullptr);
    ASSERT_TRUE(rig.list->BeginCellEdit(1, 2));
    // Column 2 moves 40 pixels right and narrows by 10, so the editor must follow a change of both
    // position and width.
    rig.list->horizontalHeader()->resizeSection(0, rig.list->columnWidth(0) + 40);
    rig.list->horizontalHeader()->resizeSection(2, rig.list->columnWidth(2) - 10);
    EXPECT_EQ(editor->geometry(), rig.list->visualRect(rig.list->model()->index(1, 2)));
    // Resizing columns does not end the edit.
    EXPECT_TRUE(rig.list->Editing());
}

TEST(EditableList, CellBeatsRowBeatsColumnAndReadOnlyRefuses) {
    ListRig rig;
    QLineEdit* columnEditor = rig.Editor();
    QLineEdit* rowEditor = rig.Editor();
    QLineEdit* cellEditor = rig.Editor();
    rig.list->SetColumnEditor(1, columnEditor, nullptr, nullptr);
    // A row record's editor is preferred over the column's, and a cell record's over both.
    rig.list->EnsureItemData(1)->Editor = rowEditor;
    rig.list->EnsureCellInfo(1, 1)->Editor = cellEditor;

    EXPECT_TRUE(rig.list->BeginCellEdit(0, 1));
    EXPECT_TRUE(columnEditor->isVisible());
    EXPECT_TRUE(rig.list->BeginCellEdit(1, 2));
    EXPECT_TRUE(rowEditor->isVisible());
    EXPECT_FALSE(columnEditor->isVisible());  // the last edit ended first
    EXPECT_TRUE(rig.list->BeginCellEdit(1, 1));
    EXPECT_TRUE(cellEditor->isVisible());

    rig.list->EndCellEdit(false);
    EXPECT_FALSE(rig.list->BeginCellEdit(2, 0));  // no editor anywhere
    EXPECT_FALSE(rig.list->BeginCellEdit(7, 1));  // no such row
    // Read-only refuses even where a cell editor is set.
    rig.list->EnsureCellInfo(1, 1)->ReadOnly = true;
    EXPECT_FALSE(rig.list->BeginCellEdit(1, 1));
    rig.list->EnsureItemData(0)->ReadOnly = true;
    EXPECT_FALSE(rig.list->BeginCellEdit(0, 1));
    // Read-only is held per row: row 0 refuses column 1's editor, while row 2 still opens it.
    EXPECT_TRUE(rig.list->BeginCellEdit(2, 1));
}

TEST(EditableList, ColoursFollowCellThenRowThenColumn) {
    ListRig rig;
    const QColor red(Qt::red), green(Qt::green), blue(Qt::blue), yellow(Qt::yellow);
    // This gives column 3 a record, which FindColumnInfo then returns for its colours.
    rig.list->SetColumnEditor(3, nullptr, nullptr, nullptr);
    rig.list->FindColumnInfo(3)->Background = blue;
    rig.list->FindColumnInfo(3)->Text = yellow;
    rig.list->EnsureItemData(1)->Background = green;
    rig.list->EnsureItemData(2)->Text = red;
    rig.list->EnsureCellInfo(0, 3)->Text = green;
    rig.list->EnsureCellInfo(2, 3)->Background = red;

    using Colours = std::pair<QColor, QColor>;
    // Pairs are (background, text). The first level with a record supplies both colours, unset
    // ones included. Cell (2,3) sets only a red background, so its text is invalid, not row 2's
    // red or the column's yellow.
    EXPECT_EQ(rig.list->CellColours(0, 3), Colours(QColor(), green));  // cell text only
    EXPECT_EQ(rig.list->CellColours(1, 3), Colours(green, QColor()));  // row background
    EXPECT_EQ(rig.list->CellColours(2, 3), Colours(red, QColor()));    // cell background
    EXPECT_EQ(rig.list->CellColours(2, 1), Colours(QColor(), red));    // row text only
    EXPECT_EQ(rig.list->CellColours(0, 2), Colours());                 // nothing set
    // Dropping the row and cell records leaves only the column record, so (0,3) falls back to blue
    // on yellow.
    rig.list->FreeItemData();
    EXPECT_EQ(rig.list->CellColours(0, 3), Colours(blue, yellow));  // the column's
}

TEST(EditableList, EndCallbackDecidesAndCanRefuse) {
    ListRig rig;
    QLineEdit* editor = rig.Editor();
    int begun = 0;
    bool accept = false;
    rig.list->SetColumnEditor(
        2, editor,
        [&](QWidget* e, int row, int column, const QString& text, const QVariant&, CListCtrlEx&) {
            ++begun;
            // The begin callback receives the cell's text and fills the editor itself; here "0,2"
            // becomes "0,2!".
            static_cast<QLineEdit*>(e)->setText(text + QStringLiteral("!"));
            EXPECT_EQ(row, 0);
            EXPECT_EQ(column, 2);
        },
        [&](QWidget* e, int, int, QString& text, QVariant& value, CListCtrlEx& list, bool) {
            // A callback that opens a message box raises more end requests: they do nothing.
            list.EndCellEdit(true);
            text = static_cast<QLineEdit*>(e)->text();
            value = 42;
            // Returning false keeps the cell's text; returning true stores the text and value the
            // callback set.
            return accept;
        });
    ASSERT_TRUE(rig.list->BeginCellEdit(0, 2));
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(editor->text(), "0,2!");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(rig.list->CellText(0, 2), "0,2");  // refused: the cell keeps its text

    accept = true;
    ASSERT_TRUE(rig.list->BeginCellEdit(0, 2));
    QTest::keyClick(editor, Qt::Key_Escape);  // the callback decides, whatever the key
    EXPECT_EQ(rig.list->CellText(0, 2), "0,2!");
    EXPECT_EQ(rig.list->CellValue(0, 2).toInt(), 42);
}

TEST(EditableList, DestroyedEditorAndSecondListShareTheOneFilter) {
    ListRig rig;
    QLineEdit* editor = rig.Editor();
    rig.list->SetColumnEditor(1, editor, nullptr, nullptr);
    ASSERT_TRUE(rig.list->BeginCellEdit(0, 1));
    delete editor;
    // With its editor deleted, the open edit ends without writing and without touching the freed
    // widget.
    rig.list->EndCellEdit(true);  // nothing left to end
    EXPECT_EQ(rig.list->CellText(0, 1), "0,1");

    // A second list comes and goes; the first one's edits still end on Enter.
    auto second = std::make_unique<CListCtrlEx>();
    // Destroying a second list must leave the first list's editors ending on Enter, so the filter
    // they share outlives it.
    second.reset();
    QLineEdit* again = rig.Editor();
    rig.list->SetColumnEditor(1, again, nullptr, nullptr);
    ASSERT_TRUE(rig.list->BeginCellEdit(2, 1));
    Retype(again, "kept");
    QTest::keyClick(again, Qt::Key_Return);
    EXPECT_EQ(rig.list->CellText(2, 1), "kept");
    EXPECT_FALSE(rig.list->Editing());
}

TEST(EditableList, RowRecordFollowsItsRowAndDeleteAllForgetsIt) {
    ListRig rig;
    rig.list->EnsureItemData(2)->Background = Qt::green;
    // Row records move with their rows when rows are inserted above them.
    rig.list->insertRow(0);  // the coloured row is now row 3
    EXPECT_EQ(rig.list->CellColours(3, 0).first, QColor(Qt::green));
    EXPECT_FALSE(rig.list->CellColours(2, 0).first.isValid());
    rig.list->DeleteAllItems();
    EXPECT_EQ(rig.list->rowCount(), 0);
    // DeleteAllItems removes the rows and their records, so no cell record can be made for row 0.
    EXPECT_EQ(rig.list->EnsureCellInfo(0, 0), nullptr);
}

}  // namespace
}  // namespace pelmora::test
