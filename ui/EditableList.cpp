#include "ui/EditableList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace pelmora {
namespace {

// The id of a row's record, kept in its first cell so that the record follows the row.
constexpr int kRowIdRole = Qt::UserRole + 7;

// True when w is the editor or lies inside it, its pop-ups (calendar, combo list) included:
// they are separate windows whose parent chain leads back to the editor.
bool Inside(const QWidget* editor, const QWidget* w) {
    for (; w != nullptr; w = w->parentWidget()) {
        if (w == editor) return true;
    }
    return false;
}

// A combo list or calendar of the editor is open: clicks and focus changes belong to it.
bool PopupOpen(const QWidget* editor) { return Inside(editor, QApplication::activePopupWidget()); }

// Paints each cell with the colours its cell, row or column asks for.
class ColourDelegate : public QStyledItemDelegate {
  public:
    explicit ColourDelegate(CListCtrlEx* list) : QStyledItemDelegate(list), list_(list) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Cells are edited in editors placed over them, and rows are what is selected: a frame
        // around the current cell would read as an editor left open in it.
        option->state &= ~QStyle::State_HasFocus;
        const auto [background, text] = list_->CellColours(index.row(), index.column());
        if (background.isValid()) option->backgroundBrush = background;
        if (text.isValid()) option->palette.setColor(QPalette::Text, text);
    }

  private:
    CListCtrlEx* list_;
};

}  // namespace

// The one event filter that ends open edits. Every list registers its open editor here; the
// filter lives while at least one list exists.
class CMsgHook : public QObject {
  public:
    static void AddUser() {
        if (UseCount++ == 0) {
            Instance = new CMsgHook;
            qApp->installEventFilter(Instance);
            QObject::connect(qApp, &QApplication::focusChanged, Instance, &CMsgHook::FocusMoved);
        }
    }
    static void RemoveUser() {
        if (--UseCount == 0) {
            delete Instance;
            Instance = nullptr;
            HookMap.clear();
        }
    }
    static void Register(QWidget* editor, CListCtrlEx* list) {
        HookMap[editor] = list;
        QObject::disconnect(editor, &QObject::destroyed, Instance, nullptr);
        QObject::connect(editor, &QObject::destroyed, Instance,
                         [editor] { Detach(static_cast<QWidget*>(editor)); });
    }
    // Removes the editor's entry; false when it had none (the edit has ended already).
    static bool Detach(QWidget* editor) { return HookMap.erase(editor) != 0; }
    static bool Installed() { return Instance != nullptr; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (HookMap.empty() || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
                if (!enter && key != Qt::Key_Escape) return false;
                // An open pop-up takes its own keys (Enter picks a day or an entry).
                if (QApplication::activePopupWidget() != nullptr) return false;
                for (const auto& [editor, list] : HookMap) {
                    if (Inside(editor, widget)) {
                        EndOf(editor, enter);
                        return true;
                    }
                }
                return false;
            }
            case QEvent::MouseButtonPress:
            case QEvent::Wheel:
                EndAllOutside(widget);
                return false;
            default:
                return false;
        }
    }

  private:
    void FocusMoved(QWidget* old, QWidget* now) {
        // No new focus: the window was left, or the editor is being destroyed (its entry goes
        // with it). The edit stays open for the user's return.
        if (now == nullptr) return;
        for (QWidget* editor : Editors()) {
            if (Inside(editor, old) && !Inside(editor, now) && !PopupOpen(editor))
                EndOf(editor, true);
        }
    }
    // A click or wheel turn outside every editor commits the edits whose pop-ups are closed.
    static void EndAllOutside(QWidget* target) {
        for (QWidget* editor : Editors()) {
            if (Inside(editor, target)) return;
        }
        for (QWidget* editor : Editors()) {
            if (!PopupOpen(editor)) EndOf(editor, true);
        }
    }
    static std::vector<QWidget*> Editors() {
        std::vector<QWidget*> editors;
        for (const auto& entry : HookMap) editors.push_back(entry.first);
        return editors;
    }
    static void EndOf(QWidget* editor, bool commit) {
        const auto found = HookMap.find(editor);
        if (found != HookMap.end() && found->second != nullptr) found->second->EndCellEdit(commit);
    }

    static inline std::map<QWidget*, QPointer<CListCtrlEx>> HookMap;
    static inline CMsgHook* Instance = nullptr;
    static inline int UseCount = 0;
};

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTableWidget(parent) {
    CMsgHook::AddUser();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // our editors, never Qt's
    setItemDelegate(new ColourDelegate(this));
    // Scrolling moves the cells away from a placed editor: the edit ends with commit.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { EndCellEdit(true); });
    }
    // Columns share the width anew when the window or the panes change: the editor follows.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceEditor(); });
}

CListCtrlEx::~CListCtrlEx() {
    if (active_ && active_->Editor) CMsgHook::Detach(active_->Editor);
    CMsgHook::RemoveUser();
}

int CListCtrlEx::RowIdOf(int row) const {
    const QTableWidgetItem* first = item(row, 0);
    return first == nullptr ? 0 : first->data(kRowIdRole).toInt();
}

int CListCtrlEx::RowOfId(int id) const {
    for (int row = 0; row < rowCount(); ++row) {
        if (RowIdOf(row) == id) return row;
    }
    return -1;
}

const CListCtrlEx::RowRecord* CListCtrlEx::RecordOfRow(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    const auto found = rowRecords_.find(RowIdOf(row));
    return found == rowRecords_.end() ? nullptr : &found->second;
}

CListCtrlEx::CellInfo* CListCtrlEx::EnsureItemData(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return nullptr;
    if (const RowRecord* known = RecordOfRow(row)) return const_cast<CellInfo*>(&known->Row);
    QTableWidgetItem* first = item(row, 0);
    if (first == nullptr) {
        first = new QTableWidgetItem;
        setItem(row, 0, first);
    }
    const int id = nextRowId_++;
    first->setData(kRowIdRole, id);
    return &rowRecords_[id].Row;
}

void CListCtrlEx::FreeItemData() { rowRecords_.clear(); }

void CListCtrlEx::DeleteAllItems() {
    EndCellEdit(false);
    FreeItemData();
    setRowCount(0);
}

void CListCtrlEx::SetColumnEditor(int column, QWidget* editor, CellBeginEdit begin,
                                  CellEndEdit end) {
    CellInfo& info = columnRecords_[column];
    info.Editor = editor;
    info.BeginEdit = std::move(begin);
    info.EndEdit = std::move(end);
    if (editor != nullptr) {
        editor->hide();
        editor->setParent(viewport());
    }
}

CListCtrlEx::CellInfo* CListCtrlEx::FindColumnInfo(int column) {
    const auto found = columnRecords_.find(column);
    return found == columnRecords_.end() ? nullptr : &found->second;
}

CListCtrlEx::CellInfo* CListCtrlEx::FindRowInfo(int row) {
    return const_cast<CellInfo*>(RecordOfRow(row) ? &RecordOfRow(row)->Row : nullptr);
}

CListCtrlEx::CellInfo* CListCtrlEx::FindCellInfo(int row, int column) {
    const RowRecord* record = RecordOfRow(row);
    if (record == nullptr) return nullptr;
    const auto found = record->Cells.find(column);
    return found == record->Cells.end() ? nullptr : const_cast<CellInfo*>(&found->second);
}

CListCtrlEx::CellInfo* CListCtrlEx::EnsureCellInfo(int row, int column) {
    if (column < 0 || column >= columnCount() || EnsureItemData(row) == nullptr) return nullptr;
    return &rowRecords_[RowIdOf(row)].Cells[column];
}

bool CListCtrlEx::IsColumnReadOnly(int column) const {
    const auto found = columnRecords_.find(column);
    return found != columnRecords_.end() && found->second.ReadOnly;
}

bool CListCtrlEx::IsRowReadOnly(int row) const {
    const RowRecord* record = RecordOfRow(row);
    return record != nullptr && record->Row.ReadOnly;
}

QString CListCtrlEx::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell == nullptr ? QString() : cell->text();
}

QVariant CListCtrlEx::CellValue(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell == nullptr ? QVariant() : cell->data(ValueRole);
}

void CListCtrlEx::SetCell(int row, int column, const QString& text, const QVariant& value) {
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
    cell->setData(ValueRole, value);
}

std::pair<QColor, QColor> CListCtrlEx::CellColours(int row, int column) const {
    const RowRecord* record = RecordOfRow(row);
    if (record != nullptr) {
        const auto cell = record->Cells.find(column);
        if (cell != record->Cells.end()) {
            if (cell->second.Background.isValid())
                return {cell->second.Background, cell->second.Text};
            if (cell->second.Text.isValid()) return {QColor(), cell->second.Text};
        }
        if (record->Row.Background.isValid()) return {record->Row.Background, record->Row.Text};
        if (record->Row.Text.isValid()) return {QColor(), record->Row.Text};
    }
    const auto found = columnRecords_.find(column);
    if (found == columnRecords_.end()) return {};
    return {found->second.Background, found->second.Text};
}

bool CListCtrlEx::BeginCellEdit(int row, int column) {
    const int rowId = RowIdOf(row);
    EndCellEdit(true);
    // Ending the last edit may have moved the rows: find this one again by its record.
    if (rowId != 0) row = RowOfId(rowId);
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return false;
    if (IsColumnReadOnly(column) || IsRowReadOnly(row)) return false;

    const CellInfo* chosen = nullptr;
    if (const CellInfo* info = FindColumnInfo(column); info && info->CanEdit()) chosen = info;
    if (const CellInfo* info = FindRowInfo(row); info && info->CanEdit()) chosen = info;
    if (const CellInfo* info = FindCellInfo(row, column)) {
        if (info->ReadOnly) return false;
        if (info->CanEdit()) chosen = info;
    }
    if (chosen == nullptr) return false;

    scrollTo(model()->index(row, column));
    active_ = *chosen;
    editRow_ = row;
    editColumn_ = column;
    const QString text = CellText(row, column);
    QWidget* editor = active_->Editor;
    if (active_->BeginEdit)
        active_->BeginEdit(editor, row, column, text, CellValue(row, column), *this);
    if (editor == nullptr) {
        active_.reset();
        return false;
    }
    clearSelection();
    if (!active_->BeginEdit) {
        const QMetaProperty user = editor->metaObject()->userProperty();
        if (user.isValid()) user.write(editor, text);
    }
    if (editor->parentWidget() != viewport()) editor->setParent(viewport());
    PlaceEditor();
    editor->show();
    editor->setFocus(Qt::MouseFocusReason);
    CMsgHook::Register(editor, this);
    return true;
}

void CListCtrlEx::PlaceEditor() {
    if (!active_ || active_->Editor == nullptr) return;
    QRect place = visualRect(model()->index(editRow_, editColumn_));
    place.setRight(std::min(place.right(), viewport()->width() - 4));
    active_->Editor->setGeometry(place);
}

void CListCtrlEx::EndCellEdit(bool commit) {
    // Detaching first makes the end requests raised while this one runs (a message box takes
    // the focus) do nothing.
    if (!active_ || !active_->Editor || !CMsgHook::Detach(active_->Editor)) {
        active_.reset();
        return;
    }
    const CellInfo edit = *active_;
    active_.reset();
    QWidget* editor = edit.Editor;
    const bool hadFocus = Inside(editor, QApplication::focusWidget());
    editor->hide();
    if (editRow_ < 0 || editRow_ >= rowCount()) return;
    QString text = CellText(editRow_, editColumn_);
    QVariant value = CellValue(editRow_, editColumn_);
    if (edit.EndEdit) {
        commit = edit.EndEdit(editor, editRow_, editColumn_, text, value, *this, commit);
    } else {
        const QMetaProperty user = editor->metaObject()->userProperty();
        text = user.isValid() ? user.read(editor).toString() : QString();
        value = text;
    }
    if (commit && editRow_ < rowCount()) SetCell(editRow_, editColumn_, text, value);
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

CListCtrlFileDetails::CListCtrlFileDetails(QWidget* parent) : CListCtrlEx(parent) {
    connect(this, &QTableWidget::cellClicked, this, &CListCtrlFileDetails::OnClick);
}

void CListCtrlFileDetails::OnClick(int row, int column) {
    ClickedColumn = column;
    if (column == 4 || column == 6 || column == 8) {
        int& toggle = ShadeToggles[(column - 4) / 2];
        toggle = 1 - toggle;
    }
    BeginCellEdit(row, column);
    if (row >= 0 && row < rowCount() && column == DestinationColumn)
        emit DestinationCellClicked(row, column);
}

}  // namespace pelmora
