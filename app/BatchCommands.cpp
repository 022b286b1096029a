/*
 * Carries out the Home panel's batch commands against CMainFrame's file and job state. Select
 * Batch File asks before clearing a non-empty file list and runs the selection dialog through a
 * hook. ReadChosenFile then turns the chosen file into frame_.Job.JobList, and the form is filled
 * from those jobs; the grid's reload uses the same reader. Create Batch File takes the criteria
 * grid's rows as jobs, numbers and names them, and writes them with WriteBatchOrSayWhy. Every
 * message goes through FrameServices::Ask. form_ may be null, and each form step is skipped while
 * it is.
 */
#include "app/BatchCommands.h"

#include <algorithm>

#include "app/AppStrings.h"
#include "app/HomeFormApi.h"
#include "app/batch/BatchFile.h"
#include "app/batch/BatchInputFile.h"
#include "state/MainFrame.h"

namespace pelmora {

bool WriteBatchOrSayWhy(FrameServices& services, const std::string& path, BatchJobKind kind,
                        const std::list<SplitJobEntry>& jobs) {
    std::error_code error;
    // Date uses the time-split writer; every other kind uses the size-split writer.
    const bool written = kind == BatchJobKind::Date ? WriteTimeSplitBatchFile(path, jobs, &error)
                                                    : WriteSizeSplitBatchFile(path, jobs, &error);
    if (!written) {
        // The message names the path and gives the error code as system error text in the display
        // language.
        services.Ask(AppString(sid::BatchFileCaption),
                     AppString(sid::BatchNotWritten)
                         .arg(QString::fromStdString(path), ShownSystemError(error.value())),
                     MessageBoxKind::Stop, true);
    }
    return written;
}

BatchCommands::BatchCommands(CMainFrame& frame, FrameServices& services, Hooks hooks)
    : frame_(frame), services_(services), hooks_(std::move(hooks)) {}

void BatchCommands::Inform(int captionId, const QString& text) {
    services_.Ask(AppString(captionId), text, MessageBoxKind::Information, true);
}

// True when the file was read, even if no records came out of it. The job list is cleared before
// anything is read, so an unknown source kind or a refusal leaves the list empty.
bool BatchCommands::ReadChosenFile(Reader reader) {
    const bool select = reader == Reader::SelectCommand;
    // Select Batch File checks every destination folder; the grid's re-read takes them as read.
    const DestinationTest destinationOk =
        select ? DestinationTest(DestinationFolderUsable) : DestinationTest();
    TextBatchReadResult result;
    frame_.ClearSplitJobList();
    if (frame_.Files.BatchFileKind == BatchSourceKind::BatchFile) {
        // Only the BatchReadResult part of result is assigned. The fields that only the text
        // reader fills keep their defaults, and the current time goes to the reader in seconds
        // since the epoch.
        static_cast<BatchReadResult&>(result) =
            ReadBatchFile(frame_.Files.BatchFilePath, frame_.LegacyCodePage,
                          hooks_.Now().toSecsSinceEpoch(), destinationOk);
    } else if (frame_.Files.BatchFileKind == BatchSourceKind::TextInput) {
        result =
            ReadTextBatchFile(frame_.Files.BatchFilePath, frame_.LegacyCodePage, destinationOk);
    } else {
        // No batch source is set, so nothing is read; the list stays empty.
        return false;
    }
    // Each message names the record and field at fault, so the user can mend the file.
    const auto withReason = [](QString text, const BatchProblem& problem) {
        const std::string reason =
            DescribeBatchProblem(problem, [](int id) { return AppString(id).toStdString(); });
        // An empty reason leaves the text unchanged.
        if (!reason.empty()) text += QStringLiteral("\n\n") + QString::fromStdString(reason);
        return text;
    };
    if (result.Refusal) {
        Inform(result.Refusal->CaptionId,
               withReason(AppString(result.Refusal->TextId), result.Refusal->Detail));
        return false;
    }
    // The grid's re-read shows again what the list shows, never a record set aside at loading.
    const auto setAside = [this](const std::string& path) {
        const auto& records = frame_.Files.SetAsideRecords;
        return std::any_of(records.begin(), records.end(),
                           [&path](const auto& record) { return record.Path == path; });
    };
    for (SplitJobEntry& entry : result.Entries) {
        // Select starts every entry unticked; FillFileListFromJobs later ticks the jobs whose
        // source exists. The grid's re-read ticks every entry except the records set aside.
        entry.Selected = !select && !setAside(entry.SourcePath);
        frame_.Job.JobList.push_back(std::move(entry));
    }
    // JobCount follows the list's size after the append.
    frame_.Job.JobCount = static_cast<int32_t>(frame_.Job.JobList.size());
    const bool date = result.Kind == BatchSplitKind::Date;
    frame_.Files.BatchLoaded = true;
    frame_.Job.Mode = date ? SplitMode::Date : SplitMode::Size;
    // Only Select records the loaded kind; a grid re-read keeps the kind the file was selected
    // with.
    if (select) frame_.Files.LoadedBatchSplitKind = result.Kind;
    // Records after a bad one are not read; the user learns which were left out.
    if (result.EndedAtRecord != 0) {
        // The singular text takes only the record number. Otherwise, for example, 3 entries read
        // and a stop at record 4 fill the plural text with 3 and 4.
        const QString leftOut = result.Entries.size() == 1
                                    ? AppString(sid::OneRecordLeftOut).arg(result.EndedAtRecord)
                                    : AppString(sid::RecordsLeftOut)
                                          .arg(result.Entries.size())
                                          .arg(result.EndedAtRecord);
        Inform(sid::SelectBatchFile, withReason(leftOut, result.EndedBecause));
    }
    return true;
}

void BatchCommands::OnSelectBatchFile() {
    // The question is asked only when the form has files; any answer other than 1 ends the command
    // before the dialog opens.
    if (form_ != nullptr && form_->FileRowCount() > 0 &&
        services_.Ask(AppString(sid::ResetCaption), AppString(sid::ClearFilesQuestion),
                      MessageBoxKind::Question, false) != 1)
        return;
    QString path;
    // The dialog answers with the kind's number. A dialog cancelled, or left without a batch
    // file's name, changes nothing: the list the user agreed to clear stays until a file is
    // chosen.
    const auto chosen = static_cast<BatchSourceKind>(hooks_.SelectBatch(path));
    // The dialog's -1, or any number other than the two source kinds, leaves everything as it was.
    if (chosen != BatchSourceKind::BatchFile && chosen != BatchSourceKind::TextInput) return;
    if (form_ != nullptr && form_->FileRowCount() > 0) form_->ClearFileLists();
    frame_.Files.CheckChangeCount = 0;
    frame_.Files.BatchFileKind = chosen;
    // An empty path keeps the previous BatchFilePath.
    if (!path.isEmpty()) frame_.Files.BatchFilePath = path.toStdString();
    if (!ReadChosenFile(Reader::SelectCommand)) {
        // The state is announced even on failure, since the job list was cleared and the source
        // kind changed.
        services_.StateChanged();
        return;
    }
    if (form_ != nullptr) {
        frame_.Files.GridMatchesChecks = true;
        // Zero rows means that no job's source file exists. The batch is then marked as not loaded
        // and the home form is reset.
        if (form_->FillFileListFromJobs() == 0) {
            Inform(sid::SelectBatchFile, AppString(sid::InvalidBatchFile));
            frame_.Files.BatchLoaded = false;
            form_->ResetHome();
        } else {
            form_->FillCriteriaGrid();
            frame_.Job.MultiPstMode = true;
            form_->ShowMultiPstLayout();
        }
    }
    services_.StateChanged();
}

void BatchCommands::LoadBatchFile() { ReadChosenFile(Reader::GridReload); }

void BatchCommands::OnCreateBatchFile() {
    // Creating a batch needs multi-PST mode and a form to take the grid from.
    if (!frame_.Job.MultiPstMode || form_ == nullptr) return;
    const BatchJobKind kind = frame_.Job.Mode == SplitMode::Date   ? BatchJobKind::Date
                              : frame_.Job.Mode == SplitMode::Size ? BatchJobKind::Size
                                                                   : BatchJobKind::None;
    // Returns on Cancel and also when OK left the save path empty.
    if (!hooks_.SaveBatch(frame_.Files.BatchSavePath, kind) || frame_.Files.BatchSavePath.empty())
        return;

    frame_.ClearSplitJobList();
    std::list<SplitJobEntry> jobs = form_->CriteriaJobs();
    frame_.Job.JobCount = static_cast<int32_t>(jobs.size());
    if (kind == BatchJobKind::None) jobs.clear();
    // One time stamp is shared by every job name in the file.
    const QString stamp = hooks_.Now().toString(QStringLiteral("dd-MM-yyyy HH-mm-ss"));
    int32_t index = 0;
    for (SplitJobEntry& job : jobs) {
        ++index;
        job.Index = index;
        job.State = JobEntryState::New;
        job.Selected = true;
        // The name is the prefix, the job's number from 1, an underscore and the stamp. For
        // example, the second job gets "<prefix>2_03-04-2025 14-05-09".
        job.JobName = QStringLiteral("%1%2_%3")
                          .arg(AppString(sid::JobNamePrefix))
                          .arg(index)
                          .arg(stamp)
                          .toStdString();
        // A date job is written without a size, and a size job without start and end times.
        if (kind == BatchJobKind::Date)
            job.SplitSizeGb = 0;
        else
            job.StartTime = job.EndTime = 0;
    }
    if (jobs.empty()) return;
    const bool written = WriteBatchOrSayWhy(services_, frame_.Files.BatchSavePath, kind, jobs);
    // The job list is cleared again whether or not the write succeeded.
    frame_.ClearSplitJobList();
    if (written) Inform(sid::BatchFileCaption, AppString(sid::BatchCreated));
}

}  // namespace pelmora
