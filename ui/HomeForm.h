#pragma once
// The home form: the PST files to split, the split option and its criteria, the destination,
// Split and Stop, and the progress of a run. It fills the frame window's form slot; it reads
// and writes the frame's job state on the user-interface thread only, and a worker reaches it
// only through the window's UI port.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BatchCommands.h"
#include "app/HomeFormApi.h"
#include "state/PauseGate.h"
#include "state/SplitJobEntry.h"
#include "state/UiPort.h"
#include "ui/DatePicker.h"
#include "ui/SplitChecks.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMovie;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelmora {

struct CMainFrame;
class CCriteriaGrid;
class CFindThread;
class CTreeViewCtrl;
class ColumnFitter;
class DropZoneWidget;
class HomeFormHost;

class CHomeForm : public QWidget, public HomeFormApi, public BatchFormPort {
    Q_OBJECT
  public:
    // A form the window attaches (Attach gives it the window's services), or one over a host
    // of its own (tests).
    explicit CHomeForm(CMainFrame& frame, QWidget* parent = nullptr);
    CHomeForm(CMainFrame& frame, HomeFormHost& host, QWidget* parent = nullptr);
    ~CHomeForm() override;

    // The window's form slot.
    QWidget* Widget() override { return this; }
    void Attach(FrameServices& frame) override;
    int FileRowCount() const override;
    void FindPstFiles() override;
    void ClearFileLists() override;
    TreeItemHandle ResetTree() override { return ResetFolderTree(); }
    void ShowScanResults(const std::map<std::string, std::string>& mailIds) override;
    void EnableControlsAfterMultiRun(bool scanMode) override;

    // What the batch commands fill: the file list and the criteria grid from the job list,
    // the multiple-PST layout; and the grid's rows read back as jobs.
    int FillFileListFromJobs() override;
    void FillCriteriaGrid() override;
    void ShowMultiPstLayout() override;
    std::list<SplitJobEntry> CriteriaJobs() const override;
    void SetBatchReloader(std::function<void()> reload) override;

    // Commands of the form and of the window's ribbon.
    void AddPstFiles() override;
    void OnDropFiles(const QStringList& paths);
    void OnSplit() override;
    void OnStop() override;
    bool SearchRunning() const override { return searching_; }
    bool AskStopSearch() override;
    void OnBrowseDestination();
    void ResetHome() override;
    void OnByDate();
    void OnBySize();
    void OnByMailId();
    void OnSelectAndSplit();
    void OnInLastMonths();
    void OnBetweenDates();
    void OnFileListColumnClick(int column);
    void OnFindMailId();
    void OnMailIdSearchChange();
    void OnSelectAllMailIds();
    void OnUnselectAllMailIds();
    int CountCheckedFiles() const;

    // What the frame does with the form when a worker reports (user-interface thread).
    void EnableControlsAfterRun() override;
    void DisableControlsForRun();
    void DisableControlsForBatchRun();
    // After a scan for By Mail ID or Select && Split: the addresses the scan collected.
    void FillMailIdList();
    // Empties the address list and the folder tree, and forgets what they showed.
    void ClearScanLists();
    // Empties the folder tree and inserts its "Root Item", ticked; returns its handle.
    TreeItemHandle ResetFolderTree();
    void SelectTreeItem(TreeItemHandle item) override;
    void ExpandFolderTree();
    void ApplyLanguageToForm() override;

    // The form side of the UI port, called on the user-interface thread.
    void SetControlText(FormControl control, const QString& text) override;
    void ShowControl(FormControl control, bool visible) override;
    void SetProgressRange(FormControl bar, int lower, int upper) override;
    void SetProgressPosition(FormControl bar, int position) override;
    void SetProgressStep(FormControl bar, int step) override;
    void StepProgress(FormControl bar, int steps) override;
    void EnableControl(FormControl control, bool enabled) override;
    int MailIdListCount() const override;
    TreeItemHandle InsertTreeItem(TreeItemHandle parent, const QString& label, int image) override;
    void SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                           bool holdsItems) override;

    // Controls, for the window and for tests that drive the form as a user would.
    QTreeWidget* FileList() const { return fileList_; }
    QTableWidget* CriteriaList() const { return criteriaList_; }
    CTreeViewCtrl* FolderTree() const { return folderTree_; }
    QListWidget* MailIdList() const { return mailIdList_; }
    QRadioButton* OptionRadio(SplitChoice choice) const;
    QComboBox* SplitSizeCombo() const { return sizeCombo_; }
    QLineEdit* DestinationEdit() const { return destinationEdit_; }
    QPushButton* BrowseButton() const { return browseButton_; }
    QLineEdit* MailIdSearchEdit() const { return mailIdSearch_; }
    QSpinBox* MonthSpin() const { return monthSpin_; }
    QRadioButton* InLastRadio() const { return inLastRadio_; }
    QRadioButton* BetweenRadio() const { return betweenRadio_; }
    QDateEdit* StartDatePicker() const { return startDatePicker_; }
    QDateEdit* EndDatePicker() const { return endDatePicker_; }
    QPushButton* SplitButton() const { return splitButton_; }
    QPushButton* StopButton() const { return stopButton_; }
    QPushButton* SelectAllButton() const { return selectAllButton_; }
    QPushButton* UnselectAllButton() const { return unselectAllButton_; }
    QWidget* DropZone() const;
    QWidget* Control(FormControl control) const;
    // The folder-tree item of a handle the port gave out; null when there is none.
    QTreeWidgetItem* TreeItemOf(TreeItemHandle handle) const;
    QProgressBar* ProgressBar() const { return progressBar_; }
    QLabel* StatusLine() const { return statusLine_; }
    int HeaderCheckState() const { return headerCheckState_; }
    // The gate the PST search passes before each entry (closed while Stop asks).
    PauseGate& SearchGate() { return FindGate; }

    // The criteria grid of several files (ui/HomeFormGrid.cpp) and the dialog listing
    // set-aside files.
    CCriteriaGrid* CriteriaGrid() const { return criteriaGrid_; }
    void ShowSetAsideFiles(int mode, const std::vector<std::string>& files);
    // The records of the loaded batch that the list does not show, each with why.
    void ShowSetAsideRecords();
    bool ShowFailedFiles(const QStringList& paths, const QStringList& reasons,
                         int headingId) override;
    bool RunEndShown() const override;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    CHomeForm(CMainFrame& frame, HomeFormHost* host, QWidget* parent);
    void BuildControls();
    void NotifyStateChanged();
    void AddFileRow(const std::string& path);
    void AddFilesNotListed(const std::vector<std::string>& candidates);
    QTreeWidgetItem* InsertFileRow(int at, const std::string& path, const QString& sizeText,
                                   int64_t size, std::time_t modified);
    void EmptyFileList();
    // Files may be added: no run, and a loaded batch that the user agrees to clear.
    bool MayAddFiles();
    // Clears a loaded batch and the last add's set-aside files before files are added.
    void CommonAddOpening(bool fromDrop);
    void ListTail();
    void RecordHeaderState();
    void RefreshHeaderImage();
    void ApplyLanguageToDates();
    void FitFileColumns();
    void FitPanes();
    void OnFileCheckChanged(QTreeWidgetItem* item, int column);
    void SetMultipleLayout(bool multiple);
    void ChooseMultipleOption();
    void RestoreOptionRadios();
    // By Date or By Size against the kind of the loaded batch: true (after saying so) when
    // the batch splits the other way only.
    bool BatchRefusesOption(bool byDate);
    void CheckOnlyRadio(SplitChoice choice);
    void ShowDateLayout(bool visible);
    void ShowSizeLayout(bool visible);
    void ShowSelectLayout(int captionId, bool mailIds);
    void ShowCriteriaGrid(int helpId);
    void ShowDestination(bool visible);
    void LayOutSingleCriteria(bool dates);
    bool ScanChoiceAsked(SplitChoice choice);
    void OnMailIdItemChanged(QListWidgetItem* item);
    void UpdateMailIdButtons();
    void FillSplitSizeCombo();
    SplitCheckInput GatherCheckInput() const;
    void Refuse(SplitRefusal refusal);
    // A job of one file whose source was refused: the job's log is the file's entry, with why.
    void LogRefusedSource(const std::string& entry);
    void FollowToday();
    void SplitSingle(const SplitCheckInput& checks);
    void SplitMultiple();
    void ShowRunStart();
    void ShowRunningControls();
    void RestoreIdle();
    void SetRunControlsEnabled(bool enabled);
    void SnapshotTreeChecks();
    int Ask(int captionId, int textId, MessageBoxKind kind, bool okOnly);
    std::string CheckedFilePath() const;

    CMainFrame& frame_;
    std::unique_ptr<HomeFormHost> ownHost_;  // the window's services, once attached
    HomeFormHost* host_ = nullptr;

    // Dates of "Between" (local midnights), the header check's image and click action.
    std::time_t StartDate = 0;
    std::time_t EndDate = 0;
    int headerCheckState_ = 2;
    int CheckAllOnHeaderClick = 0;
    int NextFileRow = 0;
    bool updatingChecks_ = false;
    // The file the last scan read, as it was then: a rescan is needed when it changed.
    struct FileIdentity {
        std::string Path;
        int64_t Size = -1;
        int64_t Modified = -1;
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity IdentityOf(const std::string& path);
    FileIdentity scannedFile_;
    FileIdentity scanningFile_;
    // The list of files that ends the last job, while the user has it open.
    QPointer<QWidget> runEndList_;

    QStackedWidget* topStack_ = nullptr;
    DropZoneWidget* dropZone_ = nullptr;
    QGroupBox* dropFrame_ = nullptr;
    QHBoxLayout* workLayout_ = nullptr;
    QWidget* criteriaArea_ = nullptr;
    QGroupBox* filesFrame_ = nullptr;
    QTreeWidget* fileList_ = nullptr;
    ColumnFitter* fileColumns_ = nullptr;
    QGroupBox* optionFrame_ = nullptr;
    QButtonGroup* optionGroup_ = nullptr;
    QRadioButton* byDateRadio_ = nullptr;
    QRadioButton* bySizeRadio_ = nullptr;
    QRadioButton* byMailIdRadio_ = nullptr;
    QRadioButton* selectAndSplitRadio_ = nullptr;
    QLabel* singlePstNote_ = nullptr;
    QLabel* destinationLabel_ = nullptr;
    QLineEdit* destinationEdit_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QGroupBox* descriptionFrame_ = nullptr;
    QWidget* dateCriteria_ = nullptr;
    QRadioButton* inLastRadio_ = nullptr;
    QSpinBox* monthSpin_ = nullptr;
    QLabel* monthsLabel_ = nullptr;
    QRadioButton* betweenRadio_ = nullptr;
    DatePicker* startDatePicker_ = nullptr;
    QLabel* andLabel_ = nullptr;
    DatePicker* endDatePicker_ = nullptr;
    QWidget* sizeCriteria_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QComboBox* sizeCombo_ = nullptr;
    QGroupBox* selectFrame_ = nullptr;
    QWidget* mailIdPage_ = nullptr;
    QLineEdit* mailIdSearch_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QListWidget* mailIdList_ = nullptr;
    QPushButton* selectAllButton_ = nullptr;
    QPushButton* unselectAllButton_ = nullptr;
    CTreeViewCtrl* folderTree_ = nullptr;
    QGroupBox* criteriaFrame_ = nullptr;
    QLabel* criteriaHelp_ = nullptr;
    CCriteriaGrid* criteriaGrid_ = nullptr;
    QTableWidget* criteriaList_ = nullptr;  // the grid's list
    QLabel* statusLine_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* secondStatusLine_ = nullptr;
    QProgressBar* secondProgressBar_ = nullptr;
    QLabel* busyAnimation_ = nullptr;
    QMovie* busyMovie_ = nullptr;
    QPushButton* splitButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;

    std::map<TreeItemHandle, QTreeWidgetItem*> treeItems_;
    TreeItemHandle nextTreeHandle_ = 1;

    // Find PST (HomeFormSearch.cpp): the worker of the last search, kept last so that it ends
    // before the form's controls go; the rows it finds are added here, on this thread.
    void StartPstSearch(const std::string& folder);
    void OnPstFound(const std::string& path);
    void OnPstSearchEnded();
    void SetSearchControlsEnabled(bool enabled);
    int FindProgressStep = 0;
    bool searching_ = false;
    // The folder of the search that runs, and whether it has listed a file or been stopped:
    // a search that ends by itself without a new file says so.
    QString searchFolder_;
    bool searchListedAny_ = false;
    bool searchStopped_ = false;
    PauseGate FindGate;
    std::unique_ptr<CFindThread> FindThread;
    // The folder Add PST last took files from: its dialog opens there again.
    QString addFolder_;
};

}  // namespace pelmora
