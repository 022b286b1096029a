// The Split command: its checks, the job it writes into the frame, the layout detection,
// the output's name and job folder, and the start of the run.
#include <sys/stat.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <filesystem>

#include "app/state/MainFrame.h"
#include "platform/UniqueFd.h"
#include "scan/LayoutDetection.h"
#include "ui/DetectFile.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormHost.h"
#include "ui/HomeFormParts.h"
#include "ui/JobFolder.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora {

using namespace form_parts;

// ---- Split -----------------------------------------------------------------------------

SplitCheckInput CHomeForm::GatherCheckInput() const {
    SplitCheckInput in;
    in.ScanMode = frame_.ScanMode != 0;
    in.MultiPstMode = frame_.App.MultiPstMode != 0;
    in.FileRows = fileList_->topLevelItemCount();
    in.CheckedFiles = CountCheckedFiles();
    in.DestinationEmpty = destinationEdit_->text().isEmpty();
    for (SplitChoice choice : {SplitChoice::ByDate, SplitChoice::BySize, SplitChoice::ByMailId,
                               SplitChoice::SelectAndSplit}) {
        if (OptionRadio(choice)->isChecked()) {
            in.Option = choice;
            break;
        }
    }
    if (sizeCombo_->currentIndex() >= 0) {
        in.SizeChoiceGb = SplitSizeGbOf(sizeCombo_->currentText().toStdString());
    }
    if (in.Option == SplitChoice::BySize && in.CheckedFiles == 1) {
        UniqueFd source(OpenPstFileForRead(CheckedFilePath()));
        struct stat info {};
        if (source.IsOpen() && ::fstat(source.Get(), &info) == 0) in.SourceSizeBytes = info.st_size;
    }
    in.MailIdListReady = frame_.MailIdListReady != 0;
    for (int i = 0; i < mailIdList_->count(); ++i) {
        if (mailIdList_->item(i)->checkState() == Qt::Checked) ++in.CheckedMailIds;
    }
    in.TreeHasItems = folderTree_->topLevelItemCount() > 0;
    in.RootCheckState =
        folderTree_->RootItem ? CTreeViewCtrl::GetCheckState(folderTree_->RootItem) : 0;
    // The date sub-option as the Split command takes it: the checked one, else the last.
    in.InLastMonths = inLastRadio_->isChecked()    ? true
                      : betweenRadio_->isChecked() ? false
                                                   : frame_.App.SingleDateInLastMonths != 0;
    in.MonthCount = monthSpin_->value();
    in.StartDate = LocalMidnightOf(startDatePicker_->date());
    in.EndDate = LocalMidnightOf(endDatePicker_->date());
    in.CriteriaRows = criteriaList_->rowCount();
    return in;
}

// Files of a multiple-PST job that cannot be split as set: the message of the single-file
// check, then the files, one a line.
void CHomeForm::ShowRefusedFiles(int captionId, int textId, const std::vector<std::string>& files) {
    std::string text = FormText(textId).toStdString();
    for (const std::string& file : files) text += "\n" + file;
    ShowMessageDialog(frame_, FormText(captionId).toStdString(), text, MessageBoxKind::Information,
                      true);
}

void CHomeForm::Refuse(SplitRefusal refusal) {
    const SplitMessage message = MessageOf(refusal);
    if (message.TextId != 0) Ask(message.CaptionId, message.TextId, message.Kind, true);
    if (refusal == SplitRefusal::UndersizedFiles)
        ShowRefusedFiles(IdSplitSizeCaption, IdSplitSizeBelowPst, frame_.UndersizedFiles);
    if (refusal == SplitRefusal::ReversedDateFiles)
        ShowRefusedFiles(IdProductName, IdStartAfterEnd, frame_.ReversedDateFiles);
    if (refusal == SplitRefusal::MonthsOutOfRange) monthSpin_->setValue(1);
    if (refusal == SplitRefusal::NoOption) frame_.Busy = 0;
}

void CHomeForm::OnSplit() {
    frame_.StopRequested = 0;
    const bool scan = frame_.ScanMode != 0;
    if (!scan && !host_->CheckOutputStore()) return;
    const SplitCheckInput checks = GatherCheckInput();
    if (const SplitRefusal refusal = CheckSplitRequest(checks); refusal != SplitRefusal::None) {
        if (refusal == SplitRefusal::NoOption) frame_.ItemFilterActive = 0;
        Refuse(refusal);
        return;
    }
    frame_.ItemFilterActive = 0;
    frame_.CancelRequested = 0;
    frame_.StopRequested = 0;
    if (checks.MultiPstMode) {
        SplitMultiple();
    } else {
        SplitSingle(checks);
    }
}

void CHomeForm::ShowRunStart() {
    statusLine_->setText(FormText(IdWaitAnalysing));
    statusLine_->show();
    progressBar_->setRange(0, 6);
    progressBar_->setValue(0);
    stopButton_->show();
    splitButton_->hide();
    if (frame_.ScanMode != 0) {
        progressBar_->show();
    } else {
        busyAnimation_->show();
        busyMovie_->start();
    }
}

void CHomeForm::RestoreIdle() {
    for (QWidget* hidden :
         {static_cast<QWidget*>(secondStatusLine_), static_cast<QWidget*>(secondProgressBar_),
          static_cast<QWidget*>(statusLine_), static_cast<QWidget*>(progressBar_),
          static_cast<QWidget*>(stopButton_), static_cast<QWidget*>(busyAnimation_)}) {
        hidden->hide();
    }
    busyMovie_->stop();
    splitButton_->show();
}

void CHomeForm::SplitSingle(const SplitCheckInput& checks) {
    const bool scan = frame_.ScanMode != 0;
    // S2-S4: the source.
    frame_.SelectedPstPath = CheckedFilePath();
    {
        const std::string name = std::filesystem::path(frame_.SelectedPstPath).filename().string();
        const auto point = name.rfind('.');
        frame_.SourceBaseName = point == std::string::npos ? name : name.substr(0, point);
    }
    if (!scan) frame_.LogText.clear();
    frame_.SourcePstPath = frame_.SelectedPstPath;
    frame_.ItemFilterActive = 1;

    // S5: the option and its criteria.
    CPelmoraApp& app = frame_.App;
    app.SingleSplitByDate = checks.Option == SplitChoice::ByDate;
    app.SingleSplitBySize = checks.Option == SplitChoice::BySize;
    app.SingleSplitByMailId = checks.Option == SplitChoice::ByMailId;
    app.SingleSplitByFolders = checks.Option == SplitChoice::SelectAndSplit;
    if (checks.Option == SplitChoice::ByDate) {
        if (inLastRadio_->isChecked()) {
            app.SingleDateInLastMonths = 1;
            app.SingleDateBetween = 0;
        } else if (betweenRadio_->isChecked()) {
            app.SingleDateInLastMonths = 0;
            app.SingleDateBetween = 1;
        }
    } else if (checks.Option == SplitChoice::BySize) {
        frame_.SourceSizeBytes = *checks.SourceSizeBytes;
        frame_.SplitSizeBytes = checks.SizeChoiceGb << 30;
    } else if (checks.Option == SplitChoice::ByMailId) {
        frame_.SelectedMailIds.clear();
        if (frame_.MailIdListReady != 0) {
            for (int i = 0; i < mailIdList_->count(); ++i) {
                if (mailIdList_->item(i)->checkState() == Qt::Checked) {
                    frame_.SelectedMailIds.push_back(mailIdList_->item(i)->text().toStdString());
                }
            }
            frame_.MailIdSplit = 1;
        }
    } else if (checks.Option == SplitChoice::SelectAndSplit && !scan && checks.TreeHasItems) {
        frame_.UseFolderSelection = 1;
    }

    // S6: the date range.
    if (checks.Option == SplitChoice::ByDate || checks.Option == SplitChoice::ByMailId) {
        StartDate = checks.StartDate;
        EndDate = checks.EndDate;
        frame_.ItemFilterActive = 1;
        if (app.SingleDateInLastMonths != 0)
            StartDate = MonthsBackDate(checks.MonthCount, std::time(nullptr));
    }

    // S7
    const bool writes =
        checks.Option == SplitChoice::ByDate || checks.Option == SplitChoice::BySize;
    frame_.SplitRun = writes ? 1 : 0;
    if (!writes && scan) frame_.FolderTreeReady = 0;

    // S8: the first look at a file detects its layout.
    ShowRunStart();
    if (frame_.MailIdListReady == 0 && frame_.FolderTreeReady == 0) {
        CDetectFile detect(frame_, frame_.SelectedPstPath, this);
        SplitCheckInput detected = checks;
        detected.DetectedFormat = detect.Run();
        progressBar_->setValue(6);
        // A file that is no PST is refused before any folder is made for it.
        if (CheckSplitRequest(detected) == SplitRefusal::NotAPst) {
            RestoreIdle();
            Refuse(SplitRefusal::NotAPst);
            return;
        }
    }
    frame_.ScanPstPath = frame_.SelectedPstPath;

    // S10: the output's name and its job folder.
    if (!scan) {
        frame_.OutputPstPath =
            OutputPathFor(destinationEdit_->text().toStdString(), frame_.SelectedPstPath);
        frame_.OutputPstPathBase = frame_.OutputPstPath;
        if (frame_.JobName.empty()) {
            frame_.JobName =
                DefaultJobName(FormText(IdJobNamePrefix).toStdString(), std::time(nullptr));
        }
        frame_.JobName = SanitizeFolderName(frame_.JobName).value_or("Pelmora");
        if (!CreateJobOutputFolder(frame_)) {
            RestoreIdle();
            Ask(IdSelectDestinationCaption, IdSelectValidDestination, MessageBoxKind::Information,
                true);
            return;
        }
    }

    // S11: the job.
    frame_.DateSplit = app.SingleSplitByDate;
    frame_.DateInLastMonths = app.SingleDateInLastMonths;
    frame_.DateBetween = app.SingleDateBetween;
    frame_.DateRangeStart = StartDate;
    frame_.DateRangeEnd = EndDate;
    frame_.FolderSplit = app.SingleSplitByFolders;
    frame_.SizeSplit = app.SingleSplitBySize;
    frame_.MailIdSplit = app.SingleSplitByMailId;

    // T1-T4
    if (!scan && !host_->EnsureRdoSession()) {
        RestoreIdle();
        return;
    }
    DisableControlsForRun();
    mailIdSearch_->clear();
    SnapshotTreeChecks();
    if (scan) scanningFile_ = IdentityOf(frame_.SelectedPstPath);
    if (!scan &&
        (checks.Option == SplitChoice::ByMailId || checks.Option == SplitChoice::SelectAndSplit)) {
        host_->StartSplitStage();
        return;
    }
    // The frame sets Busy on this thread before its worker starts.
    if (!host_->StartRun()) EnableControlsAfterRun();
}

void CHomeForm::SplitMultiple() {
    // The job list is built from the criteria grid's rows.
    if (frame_.ScanMode == 0) frame_.LogText.clear();
    frame_.ClearSplitJobList();
    frame_.JobCount = criteriaList_->rowCount();
    const bool byDate = frame_.App.MultiSplitByDate != 0;
    frame_.App.SingleSplitByDate = byDate;
    frame_.App.SingleSplitBySize = !byDate;
    frame_.App.SingleSplitByMailId = 0;
    frame_.App.SingleSplitByFolders = 0;
    const std::string stamp = DefaultJobName("", std::time(nullptr)).substr(1);
    int32_t index = 0;
    for (SplitJobEntry& entry : CriteriaJobs()) {
        entry.Index = ++index;
        entry.Selected = true;
        entry.State = 2;
        if (byDate) {
            entry.SplitSizeGb = 0;
        } else {
            entry.StartTime = entry.EndTime = 0;
        }
        entry.JobName =
            FormText(IdJobNamePrefix).toStdString() + std::to_string(index) + "_" + stamp;
        frame_.JobList.push_back(std::move(entry));
    }
    if (frame_.JobList.empty()) return;
    frame_.UndersizedFiles.clear();
    frame_.ReversedDateFiles.clear();
    for (const SplitJobEntry& entry : frame_.JobList) {
        if (!byDate) {
            UniqueFd source(OpenPstFileForRead(entry.SourcePath));
            struct stat info {};
            const int64_t length =
                source.IsOpen() && ::fstat(source.Get(), &info) == 0 ? info.st_size : 0;
            if (length < (entry.SplitSizeGb << 30))
                frame_.UndersizedFiles.push_back(entry.SourcePath);
        } else if (entry.EndTime < entry.StartTime) {
            frame_.ReversedDateFiles.push_back(entry.SourcePath);
        }
    }
    SplitCheckInput checks = GatherCheckInput();
    checks.UndersizedEntries = static_cast<int>(frame_.UndersizedFiles.size());
    checks.ReversedDateEntries = static_cast<int>(frame_.ReversedDateFiles.size());
    if (const SplitRefusal refusal = CheckSplitRequest(checks); refusal != SplitRefusal::None) {
        Refuse(refusal);
        return;
    }
    if (!host_->SaveJobAsBatch()) return;
    ShowRunStart();
    progressBar_->setValue(6);
    if (!host_->EnsureRdoSession()) {
        RestoreIdle();
        return;
    }
    DisableControlsForBatchRun();
    if (!host_->StartRun()) EnableControlsAfterMultiRun(false);
}

}  // namespace pelmora
