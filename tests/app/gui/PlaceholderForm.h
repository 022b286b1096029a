#pragma once
// The window tests' stand-in for the home form, which the window fixture puts in the form slot:
// a list of PST files, a folder tree, a status line, a progress bar and Split and Stop. Its Split
// either runs the folder scan pass (the first pass of Select && Split) over the first listed file,
// or splits that file by size into the chosen destination folder.
#include <QWidget>
#include <map>

#include "app/HomeFormApi.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelmora {

class PlaceholderForm : public QWidget, public HomeFormApi {
    Q_OBJECT
  public:
    explicit PlaceholderForm(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void Attach(FrameServices& frame) override { frame_ = &frame; }
    int FileRowCount() const override;
    void AddPstFiles() override;
    void FindPstFiles() override {}
    void ResetHome() override;
    void ClearFileLists() override;
    void OnSplit() override;
    void OnStop() override;
    // Lists a file as Add PST would (also for tests and drops).
    void AddFile(const QString& path);

    void SetControlText(FormControl control, const QString& text) override;
    void ShowControl(FormControl control, bool visible) override;
    void SetProgressRange(FormControl bar, int lower, int upper) override;
    void SetProgressPosition(FormControl bar, int position) override;
    void SetProgressStep(FormControl bar, int step) override;
    void StepProgress(FormControl bar, int steps) override;
    void EnableControl(FormControl control, bool enabled) override;
    int MailIdListCount() const override;
    TreeItemHandle ResetTree() override;
    TreeItemHandle InsertTreeItem(TreeItemHandle parent, const QString& label, int image) override;
    void SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                           bool holdsItems) override;
    void SelectTreeItem(TreeItemHandle item) override;
    void ShowScanResults(const std::map<std::string, std::string>& mailIds) override;
    void EnableControlsAfterRun() override;
    void EnableControlsAfterMultiRun(bool scanMode) override;

    QTreeWidget* Tree() const { return tree_; }
    QListWidget* MailIds() const { return mailIds_; }
    QPushButton* SplitButton() const { return split_; }
    QPushButton* StopButton() const { return stop_; }
    QComboBox* Option() const { return option_; }
    QLineEdit* Destination() const { return destination_; }
    QSpinBox* SizeMegabytes() const { return sizeMb_; }

  private:
    QWidget* Control(FormControl control) const;
    void SetBusy(bool busy);
    // The frame's fields for the chosen kind of run; false when the run cannot start.
    bool PrepareFolderScan(CMainFrame& frame);
    bool PrepareSizeSplit(CMainFrame& frame);

    FrameServices* frame_ = nullptr;
    QListWidget* files_;
    QTreeWidget* tree_;
    QListWidget* mailIds_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* split_;
    QPushButton* stop_;
    QComboBox* option_;
    QLineEdit* destination_;
    QSpinBox* sizeMb_;
    int progressStep_ = 1;
    std::map<TreeItemHandle, QTreeWidgetItem*> treeItems_;
    TreeItemHandle nextTreeItem_ = 1;
};

}  // namespace pelmora
