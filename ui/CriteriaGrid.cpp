#include "ui/CriteriaGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>

#include "state/MainFrame.h"
#include "ui/ColumnFit.h"
#include "ui/DatePicker.h"
#include "ui/EditableList.h"
#include "ui/FormStrings.h"
#include "ui/ShownDates.h"

namespace pelmora {
namespace {

using namespace grid_columns;

// The pictures of the editable cells: a calendar, a drop-down chevron, an ellipsis and a
// pair of scissors (the size cell), drawn at 20 x 20.
enum CriteriaImage { CalendarImage = 0, ChevronImage = 1, EllipsisImage = 2, ScissorsImage = 3 };

QIcon ImageOf(const QWidget* owner, int image) {
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = owner->palette().color(QPalette::Text);
    painter.setPen(QPen(ink, 1.2));
    switch (image) {
        case CalendarImage:
            painter.drawRect(QRectF(3.5, 4.5, 13, 12));
            painter.fillRect(QRectF(3.5, 4.5, 13, 3), QColor(43, 87, 154));
            for (int i = 0; i < 3; ++i) painter.drawPoint(QPointF(6.5 + 3.5 * i, 11.5));
            break;
        case ChevronImage:
            painter.drawPolyline(QPolygonF({{5, 8}, {10, 13}, {15, 8}}));
            break;
        case EllipsisImage:
            painter.setBrush(ink);
            for (int i = 0; i < 3; ++i) painter.drawEllipse(QPointF(5 + 5 * i, 10), 1.3, 1.3);
            break;
        case ScissorsImage:
            painter.drawEllipse(QPointF(6, 14), 2.5, 2.5);
            painter.drawEllipse(QPointF(14, 14), 2.5, 2.5);
            painter.drawLine(QPointF(7.5, 12), QPointF(14, 3));
            painter.drawLine(QPointF(12.5, 12), QPointF(6, 3));
            break;
        default:
            break;
    }
    return QIcon(picture);
}

struct ColumnSpec {
    int HeadingId;
    int Image;  // -1 none
};

// The By Date and By Size layouts: headings and the cells' pictures.
constexpr ColumnSpec kDateColumns[] = {
    {IdIndex, -1},      {IdFileName, -1},       {IdFilePath, -1},
    {IdStartDate, 0},   {IdStartDateUpto, 1},   {IdEndDate, 0},
    {IdEndDateUpto, 1}, {IdDestinationPath, 2}, {IdDestinationUpto, 1},
};
constexpr ColumnSpec kSizeColumns[] = {
    {IdIndex, -1},          {IdFileName, -1},   {IdFilePath, -1},     {IdDestinationPath, 2},
    {IdDestinationUpto, 1}, {IdSplitSizeGb, 3}, {IdSplitSizeUpto, 1},
};

// The shades an "Apply Upto" column gives the cells it fills, by its toggle (1, then 0).
struct Shade {
    int Column;
    QRgb WhenSet;
    QRgb WhenClear;
};
constexpr Shade kShades[] = {
    {DateStartUpto, qRgb(223, 253, 204), qRgb(255, 226, 198)},
    {DateEndUpto, qRgb(192, 234, 254), qRgb(248, 205, 254)},
    {DateDestinationUpto, qRgb(255, 202, 202), qRgb(227, 202, 202)},
};

// Space a cell of the list keeps besides its picture and text (margins, and the picture's gap),
// as the list's style measures a cell.
int CellPadding(const QTableWidget& list) {
    QStyleOptionViewItem cell;
    cell.initFrom(&list);
    cell.widget = &list;
    cell.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    cell.decorationSize = list.iconSize();
    cell.decorationPosition = QStyleOptionViewItem::Left;
    cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    cell.text = QStringLiteral("0");
    const int whole =
        list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), &list).width();
    return whole - list.fontMetrics().horizontalAdvance(cell.text) - list.iconSize().width();
}

// The sizes a row can take: the grid's own choices and those a batch input file may name, so
// that a loaded row's size is always one of the list's and can be chosen again.
constexpr const char* kSplitSizes[] = {"1", "2", "5", "7", "10", "20", "30", "50"};

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool IsApplyUpto(bool byDate, int column) {
    return byDate
               ? column == DateStartUpto || column == DateEndUpto || column == DateDestinationUpto
               : column == SizeDestinationUpto || column == SizeGbUpto;
}

// Names and paths give way when the grid is narrow, paths first; the rest always shows whole.
// A file's name has a column of its own; a destination's has none.
ColumnFitter::Column KindOf(bool byDate, int column, int least) {
    using Gives = ColumnFitter::Gives;
    if (column == FileName) return {.Way = Gives::Name, .Least = least};
    if (column == FilePath) return {.Way = Gives::Path, .Least = least, .NameShownApart = true};
    if (column == (byDate ? DateDestination : SizeDestination))
        return {.Way = Gives::Path, .Least = least};
    return {.Least = least};
}

// What a row shows, in either layout.
struct RowTexts {
    int Number = 0;
    QString FileName;
    QString SourcePath;
    QString Destination;
    std::time_t Start = 0;  // local midnights
    std::time_t End = 0;
    qlonglong SizeGb = 5;
};

// The look both layouts' lists share, so that a list measures its columns as the shown one does.
void SetUpGridList(CListCtrlFileDetails& list) {
    list.setShowGrid(true);
    list.setIconSize(QSize(20, 20));
    list.verticalHeader()->hide();
    list.setWordWrap(false);
    list.setTextElideMode(Qt::ElideMiddle);
}

// The columns of a layout with their headings, empty.
void PutColumns(CListCtrlFileDetails& list, bool byDate, const QStringList& headings) {
    list.setColumnCount(
        static_cast<int>(byDate ? std::size(kDateColumns) : std::size(kSizeColumns)));
    list.setHorizontalHeaderLabels(headings);
    for (int i = 0; i < list.columnCount(); ++i)
        list.horizontalHeaderItem(i)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// A new last row with the texts and pictures of a layout.
void PutRow(CListCtrlFileDetails& list, bool byDate, const RowTexts& texts) {
    const int row = list.rowCount();
    list.insertRow(row);
    list.SetCell(row, Index, QString::number(texts.Number), texts.Number);
    list.EnsureItemData(row);
    list.SetCell(row, FileName, texts.FileName);
    list.SetCell(row, FilePath, texts.SourcePath);
    if (byDate) {
        list.SetCell(row, DateStart, ShownDateText(texts.Start), qlonglong(texts.Start));
        list.SetCell(row, DateEnd, ShownDateText(texts.End), qlonglong(texts.End));
        list.SetCell(row, DateDestination, texts.Destination, texts.Destination);
        for (int column : {DateStartUpto, DateEndUpto, DateDestinationUpto})
            list.SetCell(row, column, QString());
    } else {
        list.SetCell(row, SizeDestination, texts.Destination, texts.Destination);
        list.SetCell(row, SizeGb, QString::number(texts.SizeGb), texts.SizeGb);
        for (int column : {SizeDestinationUpto, SizeGbUpto}) list.SetCell(row, column, QString());
    }
    for (int column = 0; column < list.columnCount(); ++column) {
        const int image = (byDate ? kDateColumns : kSizeColumns)[column].Image;
        if (image >= 0) list.item(row, column)->setIcon(ImageOf(&list, image));
        list.item(row, column)->setToolTip(list.CellText(row, column));
    }
    // The file's name shows whole with where the file lies.
    list.item(row, FileName)->setToolTip(texts.SourcePath);
}

// How a column of a layout gives way in a list: a date cell holds its picture and the
// language's longest date; a destination cell its picture besides the few characters its path
// keeps.
ColumnFitter::Column ColumnIn(const QTableWidget& list, bool byDate, int column) {
    const int picture = list.iconSize().width() + CellPadding(list);
    int least = 0;
    if (byDate && (column == DateStart || column == DateEnd))
        least = picture + WidestShownDate(list.fontMetrics());
    if (column == (byDate ? DateDestination : SizeDestination)) least = picture;
    return KindOf(byDate, column, least);
}

}  // namespace

CCriteriaGrid::CCriteriaGrid(CMainFrame& frame, Hooks hooks, QWidget* parent)
    : QObject(parent),
      frame_(frame),
      hooks_(std::move(hooks)),
      list_(new CListCtrlFileDetails(parent)),
      datePicker_(new DatePicker(list_->viewport())),
      applyUptoCombo_(new QComboBox(list_->viewport())) {
    SetUpGridList(*list_);
    // Cells are edited by a click only: Tab in an open editor moves the focus on, as in any form,
    // which ends the edit with what was typed, instead of moving the list's current cell.
    list_->setTabKeyNavigation(false);
    columns_ = new ColumnFitter(
        list_, list_->horizontalHeader(),
        [this](int column) { return ColumnIn(*list_, ByDate(), column); }, FilePath);
    // The grid takes the width the wider of its two layouts needs: the panes beside it stay
    // where they are as the user moves between By Date and By Size. Each layout is measured on
    // a list of its own that never shows, holding the shown rows.
    for (const bool byDate : {true, false}) {
        Measure& measure = measures_[byDate ? 0 : 1];
        measure.List = new CListCtrlFileDetails(parent);
        measure.List->hide();
        SetUpGridList(*measure.List);
        measure.Columns = new ColumnFitter(
            measure.List, measure.List->horizontalHeader(),
            [list = measure.List, byDate](int column) { return ColumnIn(*list, byDate, column); },
            FilePath);
    }
    // The grid refuses early dates itself, with a message, when the edit ends.
    datePicker_->setMinimumDate(QDate(1753, 1, 1));
    datePicker_->hide();
    ShowTypedDateRefusals(*datePicker_, frame_);
    applyUptoCombo_->hide();
    // A choice in the list applies at once and ends the edit.
    connect(applyUptoCombo_, &QComboBox::activated, this, [this](int index) {
        OnApplyUptoSelEndOk(index);
        list_->EndCellEdit(true);
    });
    connect(list_, &CListCtrlFileDetails::DestinationCellClicked, this,
            &CCriteriaGrid::BrowseDestinationCell);
}

bool CCriteriaGrid::ByDate() const { return frame_.Job.Mode == SplitMode::Date; }

bool CCriteriaGrid::BySize() const { return frame_.Job.Mode == SplitMode::Size; }

QString CCriteriaGrid::DateText(std::time_t localMidnight) { return ShownDateText(localMidnight); }

void CCriteriaGrid::FillCriteriaGrid(const std::vector<CheckedFile>& checkedFiles) {
    const bool fromBatch = frame_.Files.BatchLoaded;
    if (!fromBatch) {
        frame_.ClearSplitJobList();
        int number = 0;
        for (const CheckedFile& file : checkedFiles) {
            SplitJobEntry entry;
            entry.FileName = file.FileName;
            entry.SourcePath = file.SourcePath;
            entry.DestinationFolder =
                WithSeparator(std::filesystem::path(file.SourcePath).parent_path().string());
            entry.Index = ++number;
            entry.Selected = true;
            entry.State = JobEntryState::New;
            frame_.Job.JobList.push_back(entry);
        }
    } else if (frame_.Files.CheckChangeCount != 0 && hooks_.ReloadBatch) {
        hooks_.ReloadBatch();
    }

    SetupCriteriaGrid();
    if (!ByDate() && !BySize()) return;
    const std::time_t today = LocalMidnightOf(LocalToday());
    int number = 0;
    for (const SplitJobEntry& entry : frame_.Job.JobList) {
        if (!entry.Selected) continue;
        // After a click on the file list of a loaded batch only the checked files show.
        if (!frame_.Files.GridMatchesChecks) {
            bool checked = false;
            for (const CheckedFile& file : checkedFiles)
                checked |= file.SourcePath == entry.SourcePath;
            if (!checked) continue;
        }
        AddRow(entry, ++number, fromBatch, today);
    }
    list_->RowCount = number;
    frame_.Files.GridMatchesChecks = true;
    columns_->Fit();
    MeasureLayouts();
}

void CCriteriaGrid::AddRow(const SplitJobEntry& entry, int number, bool fromBatch,
                           std::time_t today) {
    RowTexts texts;
    texts.Number = number;
    texts.FileName = QString::fromStdString(entry.FileName);
    texts.SourcePath = QString::fromStdString(entry.SourcePath);
    texts.Destination = QString::fromStdString(entry.DestinationFolder);
    texts.Start = fromBatch ? LocalMidnightOf(LocalDateOf(entry.StartTime)) : today;
    texts.End = fromBatch ? LocalMidnightOf(LocalDateOf(entry.EndTime)) : today;
    if (fromBatch) texts.SizeGb = entry.SplitSizeGb;
    PutRow(*list_, ByDate(), texts);
}

void CCriteriaGrid::MeasureLayouts() {
    const bool shownByDate = ByDate();
    const std::time_t today = LocalMidnightOf(LocalToday());
    for (const bool byDate : {true, false}) {
        CListCtrlFileDetails& list = *measures_[byDate ? 0 : 1].List;
        list.DeleteAllItems();
        list.setColumnCount(0);
        if (!shownByDate && !BySize()) continue;
        const QStringList headings = Headings(byDate);
        PutColumns(list, byDate, headings);
        // The rows as shown; the other layout's own cells as a fill would make them.
        for (int row = 0; row < list_->rowCount(); ++row) {
            RowTexts texts;
            texts.Number = row + 1;
            texts.FileName = list_->CellText(row, FileName);
            texts.SourcePath = list_->CellText(row, FilePath);
            texts.Destination =
                list_->CellText(row, shownByDate ? DateDestination : SizeDestination);
            texts.Start = texts.End = today;
            if (shownByDate == byDate && byDate) {
                texts.Start = list_->CellValue(row, DateStart).toLongLong();
                texts.End = list_->CellValue(row, DateEnd).toLongLong();
            } else if (shownByDate == byDate) {
                texts.SizeGb = list_->CellValue(row, SizeGb).toLongLong();
            }
            PutRow(list, byDate, texts);
        }
        list.ensurePolished();
        list.horizontalHeader()->ensurePolished();
        measures_[byDate ? 0 : 1].Columns->SetHeadings(headings);
    }
}

ColumnNeed CCriteriaGrid::Need() const {
    ColumnNeed need;
    for (const Measure& measure : measures_) {
        const ColumnNeed layout = measure.Columns->Need();
        for (int level = 0; level < kShareLevels; ++level)
            need.Width[level] = std::max(need.Width[level], layout.Width[level]);
    }
    return need;
}

void CCriteriaGrid::SetupCriteriaGrid() {
    list_->DeleteAllItems();
    list_->RowCount = 0;
    list_->setColumnCount(0);
    list_->DestinationColumn = -1;
    const bool byDate = ByDate();
    if (!byDate && !BySize()) return;
    const QStringList headings = Headings(byDate);
    PutColumns(*list_, byDate, headings);
    columns_->SetHeadings(headings);
    const CellBeginEdit begin = [this](QWidget* editor, int row, int column, const QString&,
                                       const QVariant& value, CListCtrlEx&) {
        CriteriaCellBeginEdit(editor, row, column, value);
    };
    const CellEndEdit end = [this](QWidget*, int, int column, QString& text, QVariant& value,
                                   CListCtrlEx&, bool commit) {
        return CriteriaCellEndEdit(column, text, value, commit);
    };
    if (byDate) {
        for (int column : {DateStart, DateEnd})
            list_->SetColumnEditor(column, datePicker_, begin, end);
        for (int column : {DateStartUpto, DateEndUpto, DateDestinationUpto})
            list_->SetColumnEditor(column, applyUptoCombo_, begin, end);
        list_->DestinationColumn = DateDestination;
    } else {
        for (int column : {SizeDestinationUpto, SizeGb, SizeGbUpto})
            list_->SetColumnEditor(column, applyUptoCombo_, begin, end);
        list_->DestinationColumn = SizeDestination;
    }
}

void CCriteriaGrid::ApplyLanguage() {
    datePicker_->ApplyLanguage();
    if (!ByDate() && !BySize()) return;
    if (list_->columnCount() != Headings(ByDate()).size()) return;
    if (ByDate()) {
        for (int row = 0; row < list_->rowCount(); ++row) {
            for (int column : {DateStart, DateEnd}) {
                const QVariant value = list_->CellValue(row, column);
                if (value.isValid())
                    list_->SetCell(row, column, DateText(value.toLongLong()), value);
            }
        }
    }
    columns_->SetHeadings(Headings(ByDate()));
    MeasureLayouts();
}

// The headings of a layout in the language shown.
QStringList CCriteriaGrid::Headings(bool byDate) {
    QStringList headings;
    const ColumnSpec* columns = byDate ? kDateColumns : kSizeColumns;
    const int count = byDate ? std::size(kDateColumns) : std::size(kSizeColumns);
    for (int i = 0; i < count; ++i) headings << FormText(columns[i].HeadingId);
    return headings;
}

void CCriteriaGrid::CriteriaCellBeginEdit(QWidget*, int row, int column, const QVariant& value) {
    const bool byDate = ByDate();
    if (byDate && (column == DateStart || column == DateEnd)) {
        if (value.isValid()) datePicker_->setDate(LocalDateOf(value.toLongLong()));
        return;
    }
    const QSignalBlocker quiet(applyUptoCombo_);
    applyUptoCombo_->clear();
    if (IsApplyUpto(byDate, column)) {
        // From the row's own file to the last one: nothing above can be chosen.
        for (int index = row + 1; index <= list_->RowCount; ++index)
            applyUptoCombo_->addItem(QString::number(index));
        applyUptoCombo_->setCurrentIndex(-1);
    } else if (!byDate && column == SizeGb) {
        for (const char* size : kSplitSizes) applyUptoCombo_->addItem(QString::fromLatin1(size));
        applyUptoCombo_->setCurrentIndex(applyUptoCombo_->findText(value.toString()));
    }
    // The list drops down as soon as the combo sits over its cell: one click picks.
    QTimer::singleShot(0, applyUptoCombo_, [combo = applyUptoCombo_] {
        if (combo->isVisible()) combo->showPopup();
    });
}

bool CCriteriaGrid::CriteriaCellEndEdit(int column, QString& text, QVariant& value, bool commit) {
    const bool byDate = ByDate();
    if (byDate && (column == DateStart || column == DateEnd)) {
        // Escape leaves the cell as it was, whatever was typed or stepped.
        if (!commit) {
            datePicker_->DropTypedDate();
            return false;
        }
        // A date typed as a whole is read now; one that reads as no date leaves the cell as it was.
        if (!datePicker_->TakeTypedDate()) return false;
        const QDate date = datePicker_->date();
        if (!date.isValid()) return false;
        if (date < QDate(2000, 1, 1)) {
            datePicker_->NoteRefusal();
            ShowMessageDialog(frame_, FormText(IdProductName).toStdString(),
                              FormText(IdDateBefore2000).toStdString(), MessageBoxKind::Information,
                              true);
            return false;
        }
        const std::time_t midnight = LocalMidnightOf(date);
        text = DateText(midnight);
        value = qlonglong(midnight);
        return true;
    }
    // The Apply Upto choices act when chosen and never show in their cells.
    if (IsApplyUpto(byDate, column)) return false;
    if (!byDate && column == SizeGb) {
        if (applyUptoCombo_->currentIndex() < 0) return false;
        text = applyUptoCombo_->currentText();
        value = text.toLongLong();
        return true;
    }
    return true;
}

bool CCriteriaGrid::TakeOpenEdit() {
    list_->EndCellEdit(true);
    return !datePicker_->RefusedByThisInput();
}

void CCriteriaGrid::OnApplyUptoSelEndOk(int index) {
    const int clicked = list_->ClickedColumn;
    const int start = list_->EditRow();
    if (!list_->Editing() || index < 0 || start < 0 || !IsApplyUpto(ByDate(), clicked)) return;
    const int upto = applyUptoCombo_->itemText(index).toInt();
    const int source = clicked - 1;
    const QString text = list_->CellText(start, source);
    const QVariant value = list_->CellValue(start, source);
    const Shade& shade = kShades[(clicked - 4) / 2];
    const QColor colour(list_->ShadeToggles[(clicked - 4) / 2] ? shade.WhenSet : shade.WhenClear);
    for (int row = start; row < upto && row < list_->rowCount(); ++row) {
        list_->SetCell(row, source, text, value);
        list_->item(row, source)->setToolTip(text);
        if (CListCtrlEx::CellInfo* cell = list_->EnsureCellInfo(row, source)) {
            cell->Background = colour;
            cell->Text = QColor();
        }
    }
    list_->viewport()->update();
    // A destination copied down may be longer than those it replaced.
    if (source == (ByDate() ? DateDestination : SizeDestination)) MeasureLayouts();
}

void CCriteriaGrid::BrowseDestinationCell(int row, int column) {
    if (!hooks_.ChooseFolder) return;
    // The picker opens at the cell's destination, where the user is most likely to look.
    const QString folder = hooks_.ChooseFolder(list_, FormText(IdSelectDestinationTitle),
                                               list_->CellText(row, column));
    if (folder.isNull()) return;
    if (folder.isEmpty()) {
        ShowMessageDialog(frame_, FormText(IdSelectDestinationCaption).toStdString(),
                          FormText(IdSelectValidDestination).toStdString(),
                          MessageBoxKind::Information, true);
        return;
    }
    const QString destination = QString::fromStdString(WithSeparator(folder.toStdString()));
    if (row < list_->rowCount()) {
        list_->SetCell(row, column, destination, destination);
        list_->item(row, column)->setToolTip(destination);
        columns_->Fit();
        MeasureLayouts();
    }
}

std::list<SplitJobEntry> CCriteriaGrid::CriteriaJobs() const {
    std::list<SplitJobEntry> jobs;
    const bool byDate = ByDate();
    if (!byDate && !BySize()) return jobs;
    for (int row = 0; row < list_->rowCount(); ++row) {
        SplitJobEntry entry;
        entry.FileName = list_->CellText(row, FileName).toStdString();
        entry.SourcePath = list_->CellText(row, FilePath).toStdString();
        entry.DestinationFolder =
            list_->CellText(row, byDate ? DateDestination : SizeDestination).toStdString();
        if (byDate) {
            entry.StartTime = list_->CellValue(row, DateStart).toLongLong();
            entry.EndTime = list_->CellValue(row, DateEnd).toLongLong();
        } else {
            entry.SplitSizeGb = list_->CellValue(row, SizeGb).toLongLong();
        }
        entry.Index = row + 1;
        entry.Selected = true;
        entry.State = JobEntryState::New;
        jobs.push_back(entry);
    }
    return jobs;
}

}  // namespace pelmora
