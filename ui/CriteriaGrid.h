#pragma once
// The criteria grid of a multiple-PST job: one row per file with its own date range or split
// size and its destination, edited in place (a date picker, a drop-down list, a folder
// picker), with an "Apply Upto File Index" column beside each editable one that copies the
// row's value down to a chosen file. Filled from the frame's job list; read back as jobs.
// Dates are kept in the cells as local midnights and sizes as numbers; the display texts are
// never read back.
#include <QObject>
#include <QString>
#include <array>
#include <ctime>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "state/SplitJobEntry.h"
#include "ui/ColumnFit.h"
#include "ui/DatePicker.h"

class QComboBox;
class QDateEdit;
class QVariant;
class QWidget;

namespace pelmora {

struct CMainFrame;
class CListCtrlEx;
class CListCtrlFileDetails;

// Columns of the two layouts.
namespace grid_columns {
inline constexpr int Index = 0, FileName = 1, FilePath = 2;
inline constexpr int DateStart = 3, DateStartUpto = 4, DateEnd = 5, DateEndUpto = 6,
                     DateDestination = 7, DateDestinationUpto = 8;
inline constexpr int SizeDestination = 3, SizeDestinationUpto = 4, SizeGb = 5, SizeGbUpto = 6;
}  // namespace grid_columns

class CCriteriaGrid : public QObject {
    Q_OBJECT
  public:
    // A checked row of the file list.
    struct CheckedFile {
        std::string FileName;
        std::string SourcePath;
    };
    struct Hooks {
        // The folder picker, opened at startFolder: a null text when cancelled, an empty one for
        // a choice that is no folder of the file system.
        std::function<QString(QWidget* owner, const QString& title, const QString& startFolder)>
            ChooseFolder;
        // Reads the loaded batch file again into the frame's job list.
        std::function<void()> ReloadBatch;
    };

    CCriteriaGrid(CMainFrame& frame, Hooks hooks, QWidget* parent);

    CListCtrlFileDetails* List() const { return list_; }
    void SetReloadBatch(std::function<void()> reload) { hooks_.ReloadBatch = std::move(reload); }
    QDateEdit* CriteriaDatePicker() const { return datePicker_; }
    QComboBox* ApplyUptoCombo() const { return applyUptoCombo_; }
    // What the grid's columns need side by side at each level of their room, in the wider of
    // its two layouts (By Date and By Size) with the rows shown.
    ColumnNeed Need() const;

    // Builds the job list when it does not come from a loaded batch (one job per checked file)
    // and fills the grid with the columns of the current mode.
    void FillCriteriaGrid(const std::vector<CheckedFile>& checkedFiles);
    // Empties the grid and makes the columns and editors of the current mode.
    void SetupCriteriaGrid();
    // Headings and date texts in the current language; the cells' values stay.
    void ApplyLanguage();
    // The rows as jobs: file, source, destination, and the dates (local midnights) or the size
    // in GB, numbered from 1; no job names.
    std::list<SplitJobEntry> CriteriaJobs() const;
    // Ends an open edit as Enter does, before a command reads the rows: false when a date was
    // refused, by this end or by the key or click that runs the command (a click outside the
    // editor ends its edit as it starts).
    bool TakeOpenEdit();

    // The text a date cell shows for a local midnight.
    static QString DateText(std::time_t localMidnight);

  private:
    static QStringList Headings(bool byDate);
    // Measures both layouts again with the rows shown, after their texts changed.
    void MeasureLayouts();
    bool ByDate() const;
    bool BySize() const;
    void AddRow(const SplitJobEntry& entry, int number, bool fromBatch, std::time_t today);
    void CriteriaCellBeginEdit(QWidget* editor, int row, int column, const QVariant& value);
    bool CriteriaCellEndEdit(int column, QString& text, QVariant& value, bool commit);
    void OnApplyUptoSelEndOk(int index);
    void BrowseDestinationCell(int row, int column);

    CMainFrame& frame_;
    Hooks hooks_;
    CListCtrlFileDetails* list_;
    DatePicker* datePicker_;
    QComboBox* applyUptoCombo_;
    ColumnFitter* columns_;
    // Lists that never show, one for each layout (By Date, By Size), to measure it.
    struct Measure {
        CListCtrlFileDetails* List = nullptr;
        ColumnFitter* Columns = nullptr;
    };
    std::array<Measure, 2> measures_;
};

}  // namespace pelmora
