// The home form's side of a multiple-PST job: the job list from the checked files, the
// criteria grid filled from it and read back, and the layout a loaded batch shows.
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <filesystem>

#include "app/state/MainFrame.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormParts.h"

namespace pelmora {

using namespace form_parts;

namespace {

// The grid's columns: the date job's nine and the size job's seven. The dates (local
// midnights) and sizes are kept as cell data beside their texts, never parsed back.
constexpr int DateStart = 3;
constexpr int DateEnd = 5;
constexpr int DateDestination = 7;
constexpr int kDateColumns = 9;
constexpr int SizeDestination = 3;
constexpr int SizeGb = 5;
constexpr int kSizeColumns = 7;
constexpr int kIndexColumn = 0;
constexpr int kFileNameColumn = 1;
constexpr int kFilePathColumn = 2;
constexpr int kDateHeadings[kDateColumns] = {103, 104, 105, 106, 107, 108, 109, 110, 111};
constexpr int kSizeHeadings[kSizeColumns] = {103, 104, 105, 110, 111, 116, 117};

// A date cell: the weekday first and a comma, as the grid's editors write it.
QString DateCellText(const QDateTime& when) {
    return QLocale::c().toString(when, QStringLiteral("dddd, MMMM d, yyyy HH:mm:ss"));
}

// The file's own folder, ending in a separator.
std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

// One job per checked file, top to bottom; the file's own folder is its destination.
void CHomeForm::BuildJobsFromCheckedFiles() {
    frame_.ClearSplitJobList();
    int32_t index = 0;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = fileList_->topLevelItem(i);
        if (row->checkState(CheckColumn) != Qt::Checked) continue;
        SplitJobEntry job;
        job.FileName = row->text(NameColumn).toStdString();
        job.SourcePath = row->text(PathColumn).toStdString();
        job.DestinationFolder = FolderOf(job.SourcePath);
        job.Index = ++index;
        job.Selected = true;
        job.State = 2;
        frame_.JobList.push_back(std::move(job));
    }
}

void CHomeForm::FillCriteriaGrid() {
    const bool batch = frame_.BatchLoaded != 0;
    if (!batch) BuildJobsFromCheckedFiles();
    criteriaList_->clear();
    criteriaList_->setRowCount(0);
    const bool byDate = frame_.App.MultiSplitByDate != 0;
    const bool bySize = !byDate && frame_.App.MultiSplitBySize != 0;
    if (!byDate && !bySize) {
        criteriaList_->setColumnCount(0);
        return;
    }
    QStringList headings;
    if (byDate) {
        for (int id : kDateHeadings) headings << FormText(id);
    } else {
        for (int id : kSizeHeadings) headings << FormText(id);
    }
    criteriaList_->setColumnCount(static_cast<int>(headings.size()));
    criteriaList_->setHorizontalHeaderLabels(headings);
    if (batch) CheckOnlyRadio(byDate ? SplitChoice::ByDate : SplitChoice::BySize);

    // After a click on the file list of a loaded batch, only the checked files' entries.
    std::vector<QString> checkedPaths;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = fileList_->topLevelItem(i);
        if (row->checkState(CheckColumn) == Qt::Checked)
            checkedPaths.push_back(row->text(PathColumn));
    }
    const QDateTime now = QDateTime::currentDateTime();
    const auto cell = [this](int row, int column, const QString& text, const QVariant& value) {
        auto* item = new QTableWidgetItem(text);
        if (value.isValid()) item->setData(Qt::UserRole, value);
        criteriaList_->setItem(row, column, item);
    };
    for (const SplitJobEntry& job : frame_.JobList) {
        if (!job.Selected) continue;
        const QString source = QString::fromStdString(job.SourcePath);
        if (frame_.GridMatchesChecks == 0 &&
            std::find(checkedPaths.begin(), checkedPaths.end(), source) == checkedPaths.end())
            continue;
        const int row = criteriaList_->rowCount();
        criteriaList_->insertRow(row);
        cell(row, kIndexColumn, QString::number(row + 1), {});
        cell(row, kFileNameColumn, QString::fromStdString(job.FileName), {});
        cell(row, kFilePathColumn, source, {});
        const QString destination = QString::fromStdString(job.DestinationFolder);
        if (byDate) {
            // A batch brings its dates; otherwise both start as today.
            const auto dateCell = [&](int column, int64_t time) {
                const QDateTime when =
                    batch ? QDateTime(QDateTime::fromSecsSinceEpoch(time).date(), QTime(0, 0))
                          : now;
                cell(row, column, DateCellText(when),
                     QVariant::fromValue<qlonglong>(LocalMidnightOf(when.date())));
            };
            dateCell(DateStart, job.StartTime);
            dateCell(DateEnd, job.EndTime);
            cell(row, DateDestination, destination, {});
        } else {
            const int64_t gigabytes = batch ? job.SplitSizeGb : 5;
            cell(row, SizeDestination, destination, {});
            cell(row, SizeGb, QString::number(gigabytes),
                 QVariant::fromValue<qlonglong>(gigabytes));
        }
    }
    criteriaList_->resizeColumnsToContents();
    frame_.GridMatchesChecks = 1;
}

std::list<SplitJobEntry> CHomeForm::CriteriaJobs() const {
    std::list<SplitJobEntry> jobs;
    const bool byDate = frame_.App.MultiSplitByDate != 0;
    for (int row = 0; row < criteriaList_->rowCount(); ++row) {
        const auto text = [this, row](int column) {
            const QTableWidgetItem* item = criteriaList_->item(row, column);
            return item ? item->text().toStdString() : std::string();
        };
        const auto value = [this, row](int column) -> int64_t {
            const QTableWidgetItem* item = criteriaList_->item(row, column);
            return item ? item->data(Qt::UserRole).toLongLong() : 0;
        };
        SplitJobEntry job;
        job.FileName = text(kFileNameColumn);
        job.SourcePath = text(kFilePathColumn);
        job.DestinationFolder = text(byDate ? DateDestination : SizeDestination);
        if (byDate) {
            job.StartTime = value(DateStart);
            job.EndTime = value(DateEnd);
        } else {
            job.SplitSizeGb = value(SizeGb);
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// A loaded batch: its files and their grid, ready for Split; no single-file controls.
void CHomeForm::ShowMultiPstLayout() {
    topStack_->setCurrentIndex(1);
    for (QRadioButton* radio : {byDateRadio_, bySizeRadio_, byMailIdRadio_, selectAndSplitRadio_})
        radio->show();
    SetMultipleLayout(true);
    RecordHeaderState();
    RestoreOptionRadios();
    ShowCriteriaGrid(frame_.App.MultiSplitBySize != 0 ? IdSizeHelp : IdDateHelp);
    splitButton_->show();
    for (QWidget* hidden :
         {static_cast<QWidget*>(stopButton_), static_cast<QWidget*>(progressBar_),
          static_cast<QWidget*>(statusLine_), static_cast<QWidget*>(busyAnimation_)}) {
        hidden->hide();
    }
    busyMovie_->stop();
    NotifyStateChanged();
}

}  // namespace pelmora
