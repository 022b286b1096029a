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

#include "app/state/JobEntries.h"
#include "app/state/MainFrame.h"
#include "platform/UniqueFd.h"
#include "scan/LayoutDetection.h"
#include "ui/DetectFile.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormHost.h"
#include "ui/HomeFormParts.h"
#include "ui/JobFolder.h"
#include "ui/SelectionDialog.h"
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

void CHomeForm::Refuse(SplitRefusal refusal) {
    const SplitMessage message = MessageOf(refusal);
    if (message.TextId != 0) Ask(message.CaptionId, message.TextId, message.Kind, true);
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

    // S5-S7: the option and its criteria, into the job fields as every single-file job gets them.
    SingleSplitChoice choice;
    choice.Option = static_cast<int32_t>(checks.Option);
    choice.InLastMonths = checks.InLastMonths;
    choice.MonthCount = checks.MonthCount;
    choice.StartDate = checks.StartDate;
    choice.EndDate = checks.EndDate;
    choice.SplitSizeBytes = checks.SizeChoiceGb << 30;
    choice.SourceSizeBytes = checks.SourceSizeBytes.value_or(0);
    if (frame_.MailIdListReady != 0) {
        for (int i = 0; i < mailIdList_->count(); ++i) {
            if (mailIdList_->item(i)->checkState() == Qt::Checked) {
                choice.MailIds.push_back(mailIdList_->item(i)->text().toStdString());
            }
        }
    }
    choice.FolderTreeShown = checks.TreeHasItems;
    // The walk reads the folders' ticks from the frame, never from the tree.
    if (!scan) SnapshotTreeChecks();
    LoadSingleJob(frame_, choice, scan, std::time(nullptr));
    StartDate = frame_.DateRangeStart;
    EndDate = frame_.DateRangeEnd;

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
            SplitOutputPath(destinationEdit_->text().toStdString(), frame_.SelectedPstPath);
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

    // T1-T4
    if (!scan && !host_->EnsureRdoSession()) {
        RestoreIdle();
        return;
    }
    DisableControlsForRun();
    mailIdSearch_->clear();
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
    // The job list is built from the criteria grid's rows, whose cells keep the dates and
    // sizes as values.
    if (frame_.ScanMode == 0) frame_.LogText.clear();
    frame_.ClearSplitJobList();
    frame_.JobCount = criteriaList_->rowCount();
    const bool byDate = frame_.App.MultiSplitByDate != 0;
    frame_.App.SingleSplitByDate = byDate;
    frame_.App.SingleSplitBySize = !byDate;
    frame_.App.SingleSplitByMailId = 0;
    frame_.App.SingleSplitByFolders = 0;
    const std::string stamp = DefaultJobName("", std::time(nullptr)).substr(1);
    frame_.JobList = CriteriaJobs();
    for (SplitJobEntry& entry : frame_.JobList) {
        entry.JobName =
            FormText(IdJobNamePrefix).toStdString() + std::to_string(entry.Index) + "_" + stamp;
    }
    if (frame_.JobList.empty()) return;
    // A date job has no sizes and a size job no dates: each finds nothing in the other.
    CollectUndersizedEntries(frame_);
    CollectReversedDateEntries(frame_);
    SplitCheckInput checks = GatherCheckInput();
    checks.UndersizedEntries = static_cast<int>(frame_.UndersizedFiles.size());
    checks.ReversedDateEntries = static_cast<int>(frame_.ReversedDateFiles.size());
    if (const SplitRefusal refusal = CheckSplitRequest(checks); refusal != SplitRefusal::None) {
        if (refusal == SplitRefusal::UndersizedFiles) {
            ShowSetAsideFiles(CPSTSelectionDlg::Undersized, frame_.UndersizedFiles);
        } else if (refusal == SplitRefusal::ReversedDateFiles) {
            ShowSetAsideFiles(CPSTSelectionDlg::ReversedDates, frame_.ReversedDateFiles);
        }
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
