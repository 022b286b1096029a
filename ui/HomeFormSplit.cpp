// The Split command: its checks, the job it writes into the frame, the layout detection,
// the output's name and job folder, and the start of the run.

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

#include "platform/RegularFile.h"
#include "platform/WallClock.h"
#include "scan/LayoutDetection.h"
#include "state/JobEntries.h"
#include "state/MainFrame.h"
#include "state/StageEnds.h"
#include "ui/CriteriaGrid.h"
#include "ui/DetectFile.h"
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

// ---- Split -----------------------------------------------------------------------------

SplitCheckInput CHomeForm::GatherCheckInput() const {
    SplitCheckInput in;
    in.ScanMode = frame_.Run.ScanMode;
    in.MultiPstMode = frame_.Job.MultiPstMode;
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
        if (const auto size = SourceFileLength(CheckedFilePath())) in.SourceSizeBytes = *size;
    }
    in.MailIdListReady = frame_.Scan.MailIdListReady;
    for (int i = 0; i < mailIdList_->count(); ++i) {
        if (mailIdList_->item(i)->checkState() == Qt::Checked) ++in.CheckedMailIds;
    }
    in.TreeHasItems = folderTree_->topLevelItemCount() > 0;
    in.RootCheckState =
        folderTree_->RootItem ? CTreeViewCtrl::GetCheckState(folderTree_->RootItem) : 0;
    // The date sub-option as the Split command takes it: the checked one, else the last.
    in.InLastMonths = inLastRadio_->isChecked()    ? true
                      : betweenRadio_->isChecked() ? false
                                                   : frame_.Job.DateInLastMonths;
    in.MonthCount = monthSpin_->value();
    in.StartDate = LocalMidnightOf(startDatePicker_->date());
    in.EndDate = LocalMidnightOf(endDatePicker_->date());
    in.CriteriaRows = criteriaList_->rowCount();
    return in;
}

void CHomeForm::Refuse(SplitRefusal refusal) {
    if (refusal == SplitRefusal::SourceUnreadable) {
        // The file is named, with the system's reason.
        OpenRefusal why = OpenRefusal::None;
        int error = 0;
        const std::string path = CheckedFilePath();
        if (!OpenRegularFileForRead(path, &why, &error).IsOpen()) {
            const std::string text = SourceRefusalText(frame_.Ui, path, why, error);
            LogRefusedSource(UnsplitEntry(frame_.Ui, path, text));
            ShowMessageDialog(frame_, FormText(IdProductName).toStdString(), text,
                              MessageBoxKind::Information, true);
            return;
        }
    }
    const SplitMessage message = MessageOf(refusal);
    if (refusal == SplitRefusal::SourceUnreadable || refusal == SplitRefusal::NotAPst) {
        LogRefusedSource(
            UnsplitEntry(frame_.Ui, CheckedFilePath(), FormText(message.TextId).toStdString()));
    }
    if (message.TextId != 0) Ask(message.CaptionId, message.TextId, message.Kind, true);
    if (refusal == SplitRefusal::MonthsOutOfRange) monthSpin_->setValue(1);
    if (refusal == SplitRefusal::NoOption) frame_.Run.Busy = false;
}

void CHomeForm::OnSplit() {
    frame_.Run.StopRequested = false;
    const bool scan = frame_.Run.ScanMode;
    // The split takes the dates the pickers and the grid show, up to the day it starts on: one
    // still being typed is read first, and one that reads as no date stops the split with its
    // message, as does one that the click on Split refused already (the button takes the focus
    // and a click outside the grid's editor ends its edit, both before the click is over).
    FollowToday();
    if (!scan) {
        const bool typedTaken =
            startDatePicker_->TakeTypedDate() && endDatePicker_->TakeTypedDate();
        const bool gridTaken = !frame_.Job.MultiPstMode || criteriaGrid_->TakeOpenEdit();
        if (!typedTaken || !gridTaken || startDatePicker_->RefusedByThisInput() ||
            endDatePicker_->RefusedByThisInput())
            return;
    }
    if (!scan && !host_->CheckOutputStore()) return;
    const SplitCheckInput checks = GatherCheckInput();
    if (const SplitRefusal refusal = CheckSplitRequest(checks); refusal != SplitRefusal::None) {
        if (refusal == SplitRefusal::NoOption) frame_.Job.ItemFilterActive = false;
        Refuse(refusal);
        return;
    }
    frame_.Job.ItemFilterActive = false;
    frame_.Run.CancelRequested = false;
    frame_.Run.StopRequested = false;
    if (checks.MultiPstMode) {
        SplitMultiple();
    } else {
        SplitSingle(checks);
    }
}

void CHomeForm::LogRefusedSource(const std::string& entry) {
    // The job ends here, before any run: its log is this entry alone, and the Log Report shows
    // it.
    frame_.Run.LogText = entry;
    NotifyStateChanged();
}

void CHomeForm::ShowRunStart() {
    statusLine_->setText(FormText(IdWaitAnalysing));
    progressBar_->setRange(0, 6);
    progressBar_->setValue(0);
    ShowRunningControls();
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
    const bool scan = frame_.Run.ScanMode;
    // S2-S4: the source.
    frame_.Job.SelectedPstPath = CheckedFilePath();
    {
        const std::string name =
            std::filesystem::path(frame_.Job.SelectedPstPath).filename().string();
        const auto point = name.rfind('.');
        frame_.Job.SourceBaseName = point == std::string::npos ? name : name.substr(0, point);
    }
    if (!scan) frame_.Run.LogText.clear();
    frame_.Job.SourcePstPath = frame_.Job.SelectedPstPath;

    // S5-S7: the option and its criteria, into the job fields as every single-file job gets them.
    SingleSplitChoice choice;
    choice.Mode = static_cast<SplitMode>(checks.Option);
    choice.InLastMonths = checks.InLastMonths;
    choice.MonthCount = checks.MonthCount;
    choice.StartDate = checks.StartDate;
    choice.EndDate = checks.EndDate;
    choice.SplitSizeBytes = checks.SizeChoiceGb << 30;
    choice.SourceSizeBytes = checks.SourceSizeBytes.value_or(0);
    if (frame_.Scan.MailIdListReady) {
        for (int i = 0; i < mailIdList_->count(); ++i) {
            if (mailIdList_->item(i)->checkState() == Qt::Checked) {
                choice.MailIds.push_back(mailIdList_->item(i)->text().toStdString());
            }
        }
    }
    choice.FolderTreeShown = checks.TreeHasItems;
    // The walk reads the folders' ticks from the job, never from the tree.
    if (!scan) SnapshotTreeChecks();
    LoadSingleJob(frame_, choice, scan, WallClockNow());
    StartDate = frame_.Job.DateRangeStart;
    EndDate = frame_.Job.DateRangeEnd;

    // S8: the first look at a file detects its layout.
    ShowRunStart();
    if (!frame_.Scan.MailIdListReady && !frame_.Scan.FolderTreeReady) {
        CDetectFile detect(frame_, frame_.Job.SelectedPstPath, this);
        SplitCheckInput detected = checks;
        detected.DetectedFormat = detect.Run();
        progressBar_->setValue(6);
        // A source that could not be opened has been named with its reason: one message.
        if (detect.OpenRefused()) {
            RestoreIdle();
            LogRefusedSource(
                UnsplitEntry(frame_.Ui, frame_.Job.SelectedPstPath, detect.RefusalText()));
            return;
        }
        // A file that is no PST is refused before any folder is made for it.
        if (CheckSplitRequest(detected) == SplitRefusal::NotAPst) {
            RestoreIdle();
            Refuse(SplitRefusal::NotAPst);
            // A detection the user stopped kept the file from being split, whatever it holds.
            if (detect.Cancelled()) {
                LogRefusedSource(NotSplitEntry(frame_.Ui, frame_.Job.SelectedPstPath,
                                               UiText(frame_.Ui, sid::AbortedByUser)));
            }
            return;
        }
    }
    frame_.Job.ScanPstPath = frame_.Job.SelectedPstPath;

    // S10: the output's name and its job folder.
    if (!scan) {
        frame_.Job.OutputPstPath =
            SplitOutputPath(destinationEdit_->text().toStdString(), frame_.Job.SelectedPstPath);
        frame_.Job.OutputPstPathBase = frame_.Job.OutputPstPath;
        if (frame_.Job.JobName.empty()) {
            frame_.Job.JobName =
                DefaultJobName(FormText(IdJobNamePrefix).toStdString(), WallClockNow());
        }
        frame_.Job.JobName = SanitizeFolderName(frame_.Job.JobName).value_or("Pelmora");
        if (!CreateJobOutputFolder(frame_)) {
            RestoreIdle();
            Ask(IdSelectDestinationCaption, IdSelectValidDestination, MessageBoxKind::Information,
                true);
            return;
        }
    }

    // T1-T4
    if (!scan && !host_->EnsureRdoSession()) {
        RemoveEmptyJobFolders(frame_);
        RestoreIdle();
        return;
    }
    DisableControlsForRun();
    mailIdSearch_->clear();
    if (scan) scanningFile_ = IdentityOf(frame_.Job.SelectedPstPath);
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
    if (!frame_.Run.ScanMode) frame_.Run.LogText.clear();
    frame_.ClearSplitJobList();
    frame_.Job.JobCount = criteriaList_->rowCount();
    const std::string stamp = DefaultJobName("", WallClockNow()).substr(1);
    frame_.Job.JobList = CriteriaJobs();
    for (SplitJobEntry& entry : frame_.Job.JobList) {
        entry.JobName =
            FormText(IdJobNamePrefix).toStdString() + std::to_string(entry.Index) + "_" + stamp;
    }
    if (frame_.Job.JobList.empty()) return;
    // A date job has no sizes and a size job no dates: each finds nothing in the other.
    CollectUndersizedEntries(frame_);
    CollectReversedDateEntries(frame_);
    SplitCheckInput checks = GatherCheckInput();
    checks.UndersizedEntries = static_cast<int>(frame_.Files.UndersizedFiles.size());
    checks.ReversedDateEntries = static_cast<int>(frame_.Files.ReversedDateFiles.size());
    if (const SplitRefusal refusal = CheckSplitRequest(checks); refusal != SplitRefusal::None) {
        if (refusal == SplitRefusal::UndersizedFiles) {
            ShowSetAsideFiles(CPSTSelectionDlg::Undersized, frame_.Files.UndersizedFiles);
        } else if (refusal == SplitRefusal::ReversedDateFiles) {
            ShowSetAsideFiles(CPSTSelectionDlg::ReversedDates, frame_.Files.ReversedDateFiles);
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
    // The job's failed files start with the records of its batch that it could not take in.
    RunControl& run = frame_.Run;
    run.FailedFiles.clear();
    run.FailedReasons.clear();
    run.FailedReasonIds.clear();
    for (const FileListState::SetAsideRecord& record : frame_.Files.SetAsideRecords) {
        run.FailedFiles.push_back(record.Path);
        run.FailedReasons.push_back(record.Reason);
        run.FailedReasonIds.push_back(record.ReasonId);
    }
    if (!host_->StartRun()) EnableControlsAfterMultiRun(false);
}

}  // namespace pelmora
