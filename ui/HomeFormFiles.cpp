// The home form's file list: adding files by the dialog and by drops, the check boxes and
// the mode they decide, and the reset of the whole form.
#include <sys/stat.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/AppStrings.h"
#include "state/MainFrame.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormHost.h"
#include "ui/HomeFormParts.h"
#include "ui/JobFolder.h"
#include "ui/SelectionDialog.h"
#include "ui/ShownDates.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora {

using namespace form_parts;

// ---- File list -------------------------------------------------------------------------

CHomeForm::FileIdentity CHomeForm::IdentityOf(const std::string& path) {
    // The path is made canonical first, so two spellings of one file give equal identities; when
    // stat fails, Size and Modified keep -1, so a file that has gone never equals an identity
    // taken while it existed.
    FileIdentity identity{CanonicalPath(path)};
    struct stat info {};
    if (::stat(identity.Path.c_str(), &info) == 0) {
        identity.Size = info.st_size;
        // Nanoseconds since the epoch: seconds times 10^9 plus the nanosecond part. For example, 5
        // s and 250 ns give 5000000250, so two writes within one second still give different
        // identities.
        identity.Modified =
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    return identity;
}

// No rows, no criteria rows, nothing listed: the next add starts afresh.
void CHomeForm::EmptyFileList() {
    // The flag is set around clear() so that OnFileCheckChanged ignores any item change the
    // clearing raises.
    updatingChecks_ = true;
    fileList_->clear();
    updatingChecks_ = false;
    criteriaList_->setRowCount(0);
    // Forgetting the added paths lets the same files be added again without being reported as
    // duplicates.
    frame_.Files.AddedFileMap.clear();
    frame_.Files.SetAsideRecords.clear();
    // New rows are inserted from the top again.
    NextFileRow = 0;
}

bool CHomeForm::MayAddFiles() {
    // While a run is busy, files are refused without a word. With a batch loaded, only the answer
    // 1 from Ask lets the add go on; any other answer keeps the batch.
    if (frame_.Run.Busy) return false;
    return !frame_.Files.BatchLoaded ||
           Ask(IdResetCaption, IdResetQuestion, MessageBoxKind::Question, false) == 1;
}

void CHomeForm::CommonAddOpening(bool fromDrop) {
    // Only a loaded batch empties the job list and the file list; rows added by hand stay, and new
    // rows follow them.
    if (frame_.Files.BatchLoaded) {
        frame_.Files.BatchFileKind = BatchSourceKind::None;
        frame_.ClearSplitJobList();
        EmptyFileList();
    }
    // Duplicates are emptied here, so the dialog at the end of an add names only the repeats of
    // that add.
    frame_.Files.BatchLoaded = false;
    frame_.Files.GridMatchesChecks = true;
    frame_.Files.DuplicateFiles.clear();
    // A drop forgets the batch source kind even when no batch was loaded.
    if (fromDrop) frame_.Files.BatchFileKind = BatchSourceKind::None;
}

QTreeWidgetItem* CHomeForm::InsertFileRow(int at, const std::string& path, const QString& sizeText,
                                          int64_t size, std::time_t modified) {
    // Every row starts checked, and the guard keeps that initial check from counting as a user
    // change.
    updatingChecks_ = true;
    auto* row = new QTreeWidgetItem;
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    row->setCheckState(CheckColumn, Qt::Checked);
    const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
    row->setText(NameColumn, name);
    // A name cut in its cell shows whole, with where the file lies, on hover.
    row->setToolTip(NameColumn, QString::fromStdString(path));
    row->setText(SizeColumn, sizeText);
    // The byte count and the modification time are kept as numbers in the items' data, beside the
    // text shown for them.
    row->setData(SizeColumn, Qt::UserRole, QVariant::fromValue<qlonglong>(size));
    row->setText(TimeColumn, FileTimeText(modified));
    row->setToolTip(TimeColumn, FileTimeWholeText(modified));
    row->setData(TimeColumn, kModifiedRole, QVariant::fromValue<qlonglong>(modified));
    row->setText(PathColumn, QString::fromStdString(path));
    row->setToolTip(PathColumn, QString::fromStdString(path));
    // The row goes in at the index the caller gives: AddFileRow passes NextFileRow, and
    // FillFileListFromJobs passes its own count.
    fileList_->insertTopLevelItem(at, row);
    updatingChecks_ = false;
    return row;
}

void CHomeForm::AddFileRow(const std::string& path) {
    struct stat info {};
    // A file that stat cannot read still gets a row, with size "0" and time 0, and is recorded as
    // added with size 0.
    const bool known = ::stat(path.c_str(), &info) == 0;
    const int64_t size = known ? info.st_size : 0;
    InsertFileRow(NextFileRow, path, known ? ShownByteSize(size) : QStringLiteral("0"), size,
                  known ? info.st_mtim.tv_sec : 0);
    // The key is the path as passed; AddFilesNotListed passes canonical paths, so its duplicate
    // test compares canonical forms.
    frame_.Files.AddedFileMap[path] = size;
    ++NextFileRow;
}

namespace {

// Why a batch record's file cannot be a row of the list (no reason id when it can): it is
// missing or cannot be reached, is no regular file, or names no PST file.
FileListState::SetAsideRecord SetAsideRecordOf(const std::string& path, const struct stat* info,
                                               int statError) {
    // ReasonId is left unset when every test passes, and FillFileListFromJobs takes ReasonId 0 to
    // mean the record can be listed.
    FileListState::SetAsideRecord record{path};
    const QString shownPath = QString::fromStdString(path);
    QString reason;
    if (info == nullptr) {
        // ENOENT and ENOTDIR count as missing. Any other error, such as a permission failure,
        // becomes an opening error that carries the system's message.
        const bool missing = statError == ENOENT || statError == ENOTDIR;
        record.ReasonId = missing ? IdFileMissing : IdErrorOpeningFileReason;
        reason =
            missing
                ? FormText(IdFileMissing)
                : FormText(IdErrorOpeningFileReason).arg(shownPath, ShownSystemError(statError));
    } else if (!S_ISREG(info->st_mode)) {
        record.ReasonId = IdNotARegularFile;
        reason = FormText(IdNotARegularFile).arg(shownPath);
    } else if (!HasPstExtension(path)) {
        record.ReasonId = IdNotValidPst;
        reason = FormText(IdNotValidPst);
    }
    record.Reason = reason.toStdString();
    return record;
}

}  // namespace

// The rows of a loaded batch: one per job whose file is there, which becomes Selected; every
// other record is named with why, now and again at the end of the job. The rows are not
// recorded as added: while the batch is loaded, adding files clears the list first.
int CHomeForm::FillFileListFromJobs() {
    // Set-aside records are cleared even when the job list is empty, so an empty batch leaves none
    // over from an earlier load.
    frame_.Files.SetAsideRecords.clear();
    if (frame_.Job.JobList.empty()) return 0;
    updatingChecks_ = true;
    fileList_->clear();
    updatingChecks_ = false;
    frame_.Files.AddedFileMap.clear();
    NextFileRow = 0;
    int rows = 0;
    for (SplitJobEntry& job : frame_.Job.JobList) {
        struct stat info {};
        // errno is read right after the failed stat, before any other call can change it.
        const bool found = ::stat(job.SourcePath.c_str(), &info) == 0;
        FileListState::SetAsideRecord setAside =
            SetAsideRecordOf(job.SourcePath, found ? &info : nullptr, found ? 0 : errno);
        if (setAside.ReasonId != 0) {
            frame_.Files.SetAsideRecords.push_back(std::move(setAside));
            continue;
        }
        // rows counts only the jobs that were listed, so rows stay contiguous. For example, three
        // jobs with the second file missing give rows 0 and 1 and one set-aside record.
        QTreeWidgetItem* row = InsertFileRow(rows++, job.SourcePath, ShownByteSize(info.st_size),
                                             info.st_size, info.st_mtim.tv_sec);
        // The name cell shows the job's FileName in place of the path's file name; the path cell
        // and its tooltip still show SourcePath.
        row->setText(NameColumn, QString::fromStdString(job.FileName));
        // Only listed jobs are marked Selected; set-aside jobs keep whatever Selected they had.
        job.Selected = true;
    }
    ShowSetAsideRecords();
    return rows;
}

void CHomeForm::ShowSetAsideRecords() {
    const auto& records = frame_.Files.SetAsideRecords;
    // Without records no dialog opens.
    if (records.empty()) return;
    std::vector<std::string> paths;
    QStringList reasons;
    for (const FileListState::SetAsideRecord& record : records) {
        paths.push_back(record.Path);
        reasons << QString::fromStdString(record.Reason);
    }
    // Paths and reasons are built in the same order, so the i-th reason belongs to the i-th path.
    CPSTSelectionDlg::Show(CPSTSelectionDlg::BatchRecordsSetAside, paths, this)
        ->ShowReasons(reasons, IdBatchRecordsSetAside);
}

// Adds each file the list does not hold yet; those it holds are named in one dialog after the
// list has taken the rest.
void CHomeForm::AddFilesNotListed(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        const std::string path = CanonicalPath(candidate);
        // Because AddFileRow records each path as it goes, a file named twice in one add also
        // counts as a duplicate the second time.
        if (frame_.Files.AddedFileMap.count(path) != 0) {
            frame_.Files.DuplicateFiles.push_back(path);
            continue;
        }
        AddFileRow(path);
    }
    // ListTail runs whenever the list has rows, even when every candidate was a duplicate.
    if (fileList_->topLevelItemCount() > 0) ListTail();
    if (!frame_.Files.DuplicateFiles.empty())
        ShowSetAsideFiles(CPSTSelectionDlg::FilesExist, frame_.Files.DuplicateFiles);
}

void CHomeForm::AddPstFiles() {
    if (!MayAddFiles()) return;
    // The dialog opens where files were last added from, or in the destination, or at home;
    // never in the folder the program happened to be started in.
    QString start = QDir::homePath();
    // The last add folder is tried before the destination, and a path that is no longer a folder
    // is passed over.
    for (const QString& folder : {addFolder_, destinationEdit_->text()}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            start = folder;
            break;
        }
    }
    const QStringList names = host_->ChoosePstFiles(this, start);
    // A cancelled dialog changes nothing: not the list, not the options and dates set.
    if (names.isEmpty()) return;
    // The folder of the first chosen file is remembered for the next dialog.
    addFolder_ = QFileInfo(names.front()).absolutePath();
    // The opening runs only after a non-empty choice: if the user agreed to clear a batch and then
    // cancelled, the batch stays loaded.
    CommonAddOpening(false);
    std::vector<std::string> chosen;
    for (const QString& name : names) chosen.push_back(name.toStdString());
    AddFilesNotListed(chosen);
}

void CHomeForm::OnDropFiles(const QStringList& dropped) {
    if (!MayAddFiles()) return;
    // A drop has no dialog to cancel, so a loaded batch is cleared even when the drop holds no PST
    // file.
    CommonAddOpening(true);
    // A dropped folder adds the PST files inside it; other files are ignored without a word.
    std::vector<std::string> candidates;
    for (const QString& name : dropped) {
        const std::string path = name.toStdString();
        std::error_code error;
        // The error_code overloads keep errors from throwing. A folder walk stops at its first
        // error and keeps the files found so far, and unreadable subfolders are skipped.
        if (std::filesystem::is_directory(path, error)) {
            for (auto it = std::filesystem::recursive_directory_iterator(
                     path, std::filesystem::directory_options::skip_permission_denied, error);
                 !error && it != std::filesystem::recursive_directory_iterator();
                 it.increment(error)) {
                if (it->is_regular_file(error) && HasPstExtension(it->path().string())) {
                    candidates.push_back(it->path().string());
                }
            }
        } else if (HasPstExtension(path) && std::filesystem::is_regular_file(path, error)) {
            candidates.push_back(path);
        }
    }
    AddFilesNotListed(candidates);
}

void CHomeForm::dragEnterEvent(QDragEnterEvent* event) {
    // Drags without URLs, or during a run, are not accepted, so no drop follows them.
    if (event->mimeData()->hasUrls() && !frame_.Run.Busy) event->acceptProposedAction();
}

void CHomeForm::dropEvent(QDropEvent* event) {
    QStringList paths;
    // URLs that are not local files are left out without a word.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    // The drop is accepted before OnDropFiles, which can still refuse it through MayAddFiles.
    event->acceptProposedAction();
    OnDropFiles(paths);
}

// Only fully checked rows count.
int CHomeForm::CountCheckedFiles() const {
    int count = 0;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        if (fileList_->topLevelItem(i)->checkState(CheckColumn) == Qt::Checked) ++count;
    }
    return count;
}

// This returns the path of the first checked row in list order, or an empty string when none is
// checked.
std::string CHomeForm::CheckedFilePath() const {
    std::string path;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = fileList_->topLevelItem(i);
        if (row->checkState(CheckColumn) == Qt::Checked) {
            path = row->text(PathColumn).toStdString();
            break;
        }
    }
    return path;
}

// The header image is 1 when no row is checked, 2 when all are and 3 when some are. With some
// checked, the next header click keeps its earlier action; an empty list counts as none checked.
void CHomeForm::RecordHeaderState() {
    const int checked = CountCheckedFiles();
    const int rows = fileList_->topLevelItemCount();
    if (checked == 0) {
        CheckAllOnHeaderClick = 1;
        headerCheckState_ = 1;
    } else if (checked == rows) {
        CheckAllOnHeaderClick = 0;
        headerCheckState_ = 2;
    } else {
        headerCheckState_ = 3;
    }
    RefreshHeaderImage();
}

void CHomeForm::RefreshHeaderImage() {
    fileList_->headerItem()->setIcon(CheckColumn, CheckImage(this, headerCheckState_));
}

// By Mail ID and Select && Split are enabled only for a single checked file.
void CHomeForm::SetMultipleLayout(bool multiple) {
    singlePstNote_->setVisible(multiple);
    byMailIdRadio_->setEnabled(!multiple);
    selectAndSplitRadio_->setEnabled(!multiple);
}

void CHomeForm::ListTail() {
    topStack_->setCurrentIndex(1);
    FitFileColumns();
    splitButton_->show();
    for (QRadioButton* radio : {byDateRadio_, bySizeRadio_, byMailIdRadio_, selectAndSplitRadio_}) {
        radio->show();
    }
    RecordHeaderState();
    // With no checked row, the mode flag and layout stay as they were.
    const int checked = CountCheckedFiles();
    if (checked >= 2) {
        SetMultipleLayout(true);
        frame_.Job.MultiPstMode = true;
        frame_.Job.Mode = SplitMode::Date;
    } else if (checked == 1) {
        SetMultipleLayout(false);
        frame_.Job.MultiPstMode = false;
    }
    // The date criteria are applied after every add, whatever the count.
    OnByDate();
    NotifyStateChanged();
}

// Date when By Date, By Mail ID or Select && Split was chosen (or a date batch is loaded),
// size when By Size was.
void CHomeForm::ChooseMultipleOption() {
    // A loaded batch's kind overrides the radios. When neither kind results (no radio checked, or
    // the batch kind unset), mode and layout are left alone.
    bool byDate = false;
    bool bySize = false;
    if (frame_.Files.BatchLoaded) {
        byDate = frame_.Files.LoadedBatchSplitKind == BatchSplitKind::Date;
        bySize = frame_.Files.LoadedBatchSplitKind == BatchSplitKind::Size;
    } else {
        byDate = byDateRadio_->isChecked() || byMailIdRadio_->isChecked() ||
                 selectAndSplitRadio_->isChecked();
        bySize = !byDate && bySizeRadio_->isChecked();
    }
    if (byDate) {
        frame_.Job.Mode = SplitMode::Date;
        OnByDate();
    } else if (bySize) {
        frame_.Job.Mode = SplitMode::Size;
        OnBySize();
    }
}

void CHomeForm::OnFileListColumnClick(int column) {
    if (column != CheckColumn) return;
    const int rows = fileList_->topLevelItemCount();
    // The recorded action decides the click, and the header image changes before the rows do.
    const bool checkAll = CheckAllOnHeaderClick == 1;
    headerCheckState_ = checkAll ? 2 : 1;
    RefreshHeaderImage();
    updatingChecks_ = true;
    for (int i = 0; i < rows; ++i) {
        fileList_->topLevelItem(i)->setCheckState(CheckColumn,
                                                  checkAll ? Qt::Checked : Qt::Unchecked);
    }
    updatingChecks_ = false;
    // With several rows, checking all enters multiple mode and unchecking all empties the criteria
    // grid. A single row gets the single layout either way, and with no rows only the image and
    // the action change.
    if (rows > 1 && checkAll) {
        ++frame_.Files.CheckChangeCount;
        frame_.Files.GridMatchesChecks = true;
        frame_.Job.MultiPstMode = true;
        SetMultipleLayout(true);
        ChooseMultipleOption();
    } else if (rows > 1) {
        criteriaList_->setRowCount(0);
        frame_.Job.MultiPstMode = false;
    } else if (rows == 1) {
        SetMultipleLayout(false);
        frame_.Job.MultiPstMode = false;
    }
    // The action flips between 0 and 1: after a check-all click the next click unchecks every row.
    CheckAllOnHeaderClick = 1 - CheckAllOnHeaderClick;
    NotifyStateChanged();
}

// A row's check box changed by the user: the count of checked rows decides the mode.
void CHomeForm::OnFileCheckChanged(QTreeWidgetItem*, int column) {
    // Changes the form makes itself run with updatingChecks_ set and are ignored here.
    if (updatingChecks_ || column != CheckColumn) return;
    // Under a loaded batch, any user change marks the grid as no longer matching the checks and is
    // counted.
    if (frame_.Files.BatchLoaded) {
        frame_.Files.GridMatchesChecks = false;
        ++frame_.Files.CheckChangeCount;
    }
    RecordHeaderState();
    const int checked = CountCheckedFiles();
    if (checked == 1) {
        // JobsFromCheckedFiles is true only while the option handlers below run; it is cleared
        // again before returning.
        frame_.Files.JobsFromCheckedFiles = true;
        frame_.Job.MultiPstMode = false;
        SetMultipleLayout(false);
        if (byDateRadio_->isChecked() || byMailIdRadio_->isChecked() ||
            selectAndSplitRadio_->isChecked()) {
            OnByDate();
        } else if (bySizeRadio_->isChecked()) {
            OnBySize();
        }
    } else if (checked == 0) {
        // With nothing checked, the layout and option stay as they were.
        frame_.Job.MultiPstMode = false;
    } else {
        frame_.Files.JobsFromCheckedFiles = true;
        frame_.Job.MultiPstMode = true;
        SetMultipleLayout(true);
        ChooseMultipleOption();
    }
    frame_.Files.JobsFromCheckedFiles = false;
    NotifyStateChanged();
}

void CHomeForm::ResetHome() {
    frame_.Job.MultiPstMode = false;
    frame_.Files.LoadedBatchSplitKind.reset();
    frame_.Job.ItemFilterActive = false;
    frame_.Run.SplitRun = false;
    frame_.Files.BatchLoaded = false;
    frame_.Files.BatchFileKind = BatchSourceKind::None;
    NextFileRow = 0;
    CheckAllOnHeaderClick = 0;
    StartDate = 0;
    EndDate = 0;
    frame_.Scan.LastScannedPath.clear();
    frame_.Run.LogText.clear();
    frame_.Job.OutputPstPath.clear();
    frame_.Job.JobName.clear();
    frame_.Job.SelectedPstPath.clear();
    // The job list is cleared before EmptyFileList, which also drops the criteria rows and
    // set-aside records.
    frame_.ClearSplitJobList();
    frame_.Job.Mode = SplitMode::None;
    frame_.Job.DateInLastMonths = false;
    frame_.Job.DateBetween = false;
    frame_.Scan.FolderTreeReady = false;
    frame_.Scan.MailIdListReady = false;
    frame_.Run.ScanMode = false;
    frame_.Run.RunEnded = false;
    frame_.Scan.Uses4kPages = false;
    frame_.Scan.PstFormat = PstFormat::NotPst;
    frame_.Run.Busy = false;
    EmptyFileList();
    frame_.Files.CheckedFileTexts.clear();
    frame_.Run.FailedFiles.clear();
    frame_.Files.DuplicateFiles.clear();
    scannedFile_ = {};
    ClearScanLists();
    destinationEdit_->clear();

    // The form goes back to the first page of the top stack, with run controls and both progress
    // lines hidden.
    topStack_->setCurrentIndex(0);
    for (QWidget* hidden :
         {static_cast<QWidget*>(splitButton_), static_cast<QWidget*>(stopButton_),
          static_cast<QWidget*>(progressBar_), static_cast<QWidget*>(statusLine_),
          static_cast<QWidget*>(secondProgressBar_), static_cast<QWidget*>(secondStatusLine_)}) {
        hidden->hide();
    }
    // By Date and In last months are applied again after the job flags above were cleared.
    OnByDate();
    OnInLastMonths();
    busyAnimation_->hide();
    busyMovie_->stop();
}

}  // namespace pelmora
