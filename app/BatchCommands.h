#pragma once
// The batch commands of the Home panel: Select Batch File (a batch file or a batch input text
// becomes the job list, its files fill the form, and the form takes its multiple-PST layout),
// Create Batch File (the criteria grid is written as a batch file), and the re-read of the
// loaded batch that the criteria grid asks for.
#include <QDateTime>
#include <QString>
#include <functional>
#include <list>
#include <vector>

#include "app/BatchSaveDialog.h"
#include "state/SplitJobEntry.h"

namespace pelmora {

struct CMainFrame;
class FrameServices;

// What the batch commands need of the home form; the home form implements it.
class BatchFormPort {
  public:
    virtual ~BatchFormPort() = default;
    virtual int FileRowCount() const = 0;
    // Empties the file list, the criteria list and the record of added files.
    virtual void ClearFileLists() = 0;
    // One file-list row per job whose source file exists (that job becomes Selected); the
    // number of rows.
    virtual int FillFileListFromJobs() = 0;
    virtual void FillCriteriaGrid() = 0;
    virtual void ShowMultiPstLayout() = 0;
    virtual void ResetHome() = 0;
    // The criteria grid's rows as jobs: file name, source path, destination, and the dates
    // (local midnights) or the size in GB.
    virtual std::list<SplitJobEntry> CriteriaJobs() const = 0;
    // How the grid reads the loaded batch again when the ticks changed since it was loaded.
    virtual void SetBatchReloader(std::function<void()> reload) { (void)reload; }
};

// Writes jobs as a batch file of kind at path. When it cannot be written the user is told
// which file and the system's reason. True when written.
bool WriteBatchOrSayWhy(FrameServices& services, const std::string& path, BatchJobKind kind,
                        const std::list<SplitJobEntry>& jobs);

class BatchCommands {
  public:
    struct Hooks {
        // Runs "Select Batch File"; returns its result (1, 2 or -1) and the chosen path.
        std::function<int(QString& path)> SelectBatch;
        // Runs "Save Batch File" over FileListState::BatchSavePath; true for OK.
        std::function<bool(std::string& savePath, BatchJobKind kind)> SaveBatch;
        std::function<QDateTime()> Now;
    };
    BatchCommands(CMainFrame& frame, FrameServices& services, Hooks hooks);

    // The form the commands fill; null while the window has no such form.
    void SetForm(BatchFormPort* form) {
        form_ = form;
        if (form_ != nullptr) form_->SetBatchReloader([this] { LoadBatchFile(); });
    }

    void OnSelectBatchFile();
    void OnCreateBatchFile();
    void LoadBatchFile();

  private:
    enum class Reader { SelectCommand, GridReload };
    bool ReadChosenFile(Reader reader);
    void Inform(int captionId, const QString& text);

    CMainFrame& frame_;
    FrameServices& services_;
    Hooks hooks_;
    BatchFormPort* form_ = nullptr;
};

}  // namespace pelmora
