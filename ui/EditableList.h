#pragma once
// A table edited in place: a click on a cell places an editor widget (a date picker, a combo
// box, any widget) over it. Editors, callbacks and colours attach to a column, a row or one
// cell; the most specific one that can edit wins, and a read-only level anywhere refuses the
// edit. The edit ends on Enter (commit) or Escape (cancel, unless the end callback decides
// otherwise), when the focus leaves the editor, on a click or wheel turn outside it, when the
// list scrolls, and when a new edit starts. One application event filter (CMsgHook) serves
// every list of the program.
#include <QColor>
#include <QPointer>
#include <QTableWidget>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <optional>

namespace pelmora {

class CListCtrlEx;

// Called before the editor shows, with the cell's text and value: prepares the editor.
using CellBeginEdit = std::function<void(QWidget* editor, int row, int column, const QString& text,
                                         const QVariant& value, CListCtrlEx& list)>;
// Called when the edit ends, with the cell's text and value to replace by the editor's; true
// makes the list write them into the cell. commit is false for Escape.
using CellEndEdit = std::function<bool(QWidget* editor, int row, int column, QString& text,
                                       QVariant& value, CListCtrlEx& list, bool commit)>;

class CListCtrlEx : public QTableWidget {
    Q_OBJECT
  public:
    // What a column, a row or a cell carries; an invalid colour is none.
    struct CellInfo {
        CellBeginEdit BeginEdit;
        CellEndEdit EndEdit;
        QPointer<QWidget> Editor;
        bool ReadOnly = false;
        QColor Background;
        QColor Text;
        bool CanEdit() const { return BeginEdit || EndEdit || Editor; }
    };
    // The value a cell keeps beside its display text.
    static constexpr int ValueRole = Qt::UserRole;

    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    // The row's own record (made when missing); null when the row does not exist.
    CellInfo* EnsureItemData(int row);
    // Forgets every row and cell record; the rows stay.
    void FreeItemData();
    // Forgets the records and deletes every row.
    void DeleteAllItems();
    void SetColumnEditor(int column, QWidget* editor, CellBeginEdit begin, CellEndEdit end);
    CellInfo* FindColumnInfo(int column);
    CellInfo* FindRowInfo(int row);
    CellInfo* FindCellInfo(int row, int column);
    // The cell's record, made (with its row's record) when missing; null out of range.
    CellInfo* EnsureCellInfo(int row, int column);
    bool IsColumnReadOnly(int column) const;
    bool IsRowReadOnly(int row) const;

    // Opens the editor of a cell after ending any open edit with commit; false when the cell
    // has none or may not be edited.
    bool BeginCellEdit(int row, int column);
    // Ends the open edit; a second request, or one without an open edit, does nothing.
    void EndCellEdit(bool commit);
    bool Editing() const { return active_.has_value(); }
    int EditRow() const { return editRow_; }

    // A cell's text and value, or a cell made for them.
    QString CellText(int row, int column) const;
    QVariant CellValue(int row, int column) const;
    void SetCell(int row, int column, const QString& text, const QVariant& value = {});
    // The colours the cell is drawn with (invalid: the control's own).
    std::pair<QColor, QColor> CellColours(int row, int column) const;

  private:
    struct RowRecord {
        CellInfo Row;
        std::map<int, CellInfo> Cells;
    };
    int RowIdOf(int row) const;
    int RowOfId(int id) const;
    const RowRecord* RecordOfRow(int row) const;
    // Puts the open editor over its cell, where the cell is now.
    void PlaceEditor();

    std::map<int, RowRecord> rowRecords_;  // by the id kept in the row's first cell
    std::map<int, CellInfo> columnRecords_;
    int nextRowId_ = 1;
    std::optional<CellInfo> active_;
    int editRow_ = -1;
    int editColumn_ = -1;
};

// The criteria grid's list: a click opens the cell's editor, remembers the column and flips
// the shade of an "Apply Upto" column; a click on the destination column asks for a folder.
class CListCtrlFileDetails : public CListCtrlEx {
    Q_OBJECT
  public:
    explicit CListCtrlFileDetails(QWidget* parent = nullptr);

    int RowCount = 0;  // rows of the last fill
    int ClickedColumn = -1;
    // One flag for each "Apply Upto" column (4, 6 and 8), flipped by every click on it.
    std::array<int, 3> ShadeToggles{1, 1, 1};
    int DestinationColumn = -1;  // none

    void OnClick(int row, int column);

  signals:
    void DestinationCellClicked(int row, int column);
};

}  // namespace pelmora
