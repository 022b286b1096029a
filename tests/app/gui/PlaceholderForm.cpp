/*
 * A HomeFormApi built from plain Qt widgets for the window tests: a file list, a checkable folder
 * tree, a sorted list of mail IDs, a status line, a progress bar, and a split option, destination,
 * size, Split and Stop. Attach gives it the frame services; without them Split and Stop do
 * nothing, and adding or clearing files notifies no one. OnSplit takes the first listed file,
 * fills the shared CMainFrame job and run fields for a folder scan or a size split, and asks the
 * frame for an index scan run, keeping the form busy until a run-end hook calls SetBusy(false).
 * Tree items are reached through integer handles mapped to item pointers, starting at 1, so 0
 * means no item.
 */
#include "PlaceholderForm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "scan/LayoutDetection.h"
#include "split/OutputNames.h"
#include "state/MainFrame.h"

namespace pelmora {

PlaceholderForm::PlaceholderForm(QWidget* parent) : QWidget(parent) {
    // Every widget gets an object name so tests can find it with findChild.
    setObjectName("PlaceholderForm");
    files_ = new QListWidget(this);
    files_->setObjectName("FileList");
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("FolderTree");
    tree_->setHeaderHidden(true);
    mailIds_ = new QListWidget(this);
    mailIds_->setObjectName("MailIdList");
    // The list sorts by shown text, so mail IDs appear in address order whatever order they were
    // added in.
    mailIds_->setSortingEnabled(true);
    status_ = new QLabel(this);
    status_->setObjectName("StatusLine");
    progress_ = new QProgressBar(this);
    progress_->setObjectName("ProgressBar");
    split_ = new QPushButton(tr("Split"), this);
    split_->setObjectName("SplitButton");
    stop_ = new QPushButton(tr("Stop"), this);
    stop_->setObjectName("StopButton");
    option_ = new QComboBox(this);
    option_->setObjectName("SplitOption");
    option_->addItems({tr("Scan folders"), tr("Split by size")});
    destination_ = new QLineEdit(this);
    destination_->setObjectName("DestinationEdit");
    destination_->setPlaceholderText(tr("Destination folder"));
    sizeMb_ = new QSpinBox(this);
    sizeMb_->setObjectName("SplitSize");
    // The size runs from 1 MB to 50*1024 = 51200 MB and starts at 1024 MB.
    sizeMb_->setRange(1, 50 * 1024);
    sizeMb_->setValue(1024);
    sizeMb_->setSuffix(" MB");
    connect(split_, &QPushButton::clicked, this, &PlaceholderForm::OnSplit);
    connect(stop_, &QPushButton::clicked, this, &PlaceholderForm::OnStop);

    auto* filesBox = new QGroupBox(tr("PST files"), this);
    (new QVBoxLayout(filesBox))->addWidget(files_);
    auto* treeBox = new QGroupBox(tr("Folders"), this);
    (new QVBoxLayout(treeBox))->addWidget(tree_);
    auto* mailBox = new QGroupBox(tr("Mail IDs"), this);
    (new QVBoxLayout(mailBox))->addWidget(mailIds_);
    auto* lists = new QHBoxLayout;
    lists->addWidget(filesBox, 2);
    lists->addWidget(treeBox, 2);
    lists->addWidget(mailBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_);
    buttons->addStretch(1);
    buttons->addWidget(option_);
    buttons->addWidget(destination_, 1);
    buttons->addWidget(sizeMb_);
    buttons->addWidget(split_);
    buttons->addWidget(stop_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    // The progress bar and Stop start hidden; SetBusy later swaps Split and Stop.
    progress_->hide();
    stop_->hide();
}

int PlaceholderForm::FileRowCount() const { return files_->count(); }

void PlaceholderForm::AddFile(const QString& path) {
    // An exact duplicate path is ignored, and the frame is not told of it.
    if (!files_->findItems(path, Qt::MatchExactly).isEmpty()) return;
    files_->addItem(path);
    if (frame_ != nullptr) frame_->StateChanged();
}

void PlaceholderForm::AddPstFiles() {
    // The filter takes both cases of the extension; a cancelled dialog gives an empty list and
    // adds nothing.
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Add PST"), QString(),
                                                            tr("PST files (*.pst *.PST)"));
    for (const QString& path : paths) AddFile(path);
}

void PlaceholderForm::ResetHome() {
    // ResetTree makes a fresh root, which is cleared again at once, so the home view ends with an
    // empty tree and no live handles. nextTreeItem_ is not reset, so no handle is given out twice.
    ClearFileLists();
    ResetTree();
    tree_->clear();
    treeItems_.clear();
    mailIds_->clear();
}

void PlaceholderForm::ClearFileLists() {
    files_->clear();
    if (frame_ != nullptr) frame_->StateChanged();
}

void PlaceholderForm::OnSplit() {
    // Nothing happens without a frame, without a listed file, or while a run is busy.
    if (frame_ == nullptr || files_->count() == 0 || frame_->Frame().Run.Busy) return;
    CMainFrame& frame = frame_->Frame();
    const QString path = files_->item(0)->text();
    const std::string source = path.toStdString();
    // A result of 0 from DetectPstFormat ends the attempt before any job field changes.
    if (DetectPstFormat(frame, source) == 0) return;
    frame.Job.SelectedPstPath = frame.Job.SourcePstPath = frame.Job.ScanPstPath =
        frame.Job.JobSourcePath = source;
    // completeBaseName drops only the last suffix: "a.b.pst" gives "a.b".
    frame.Job.SourceBaseName = QFileInfo(path).completeBaseName().toStdString();
    // Index 1 is "Split by size" in the order the combo box was filled.
    const bool bySize = option_->currentIndex() == 1;
    if (!(bySize ? PrepareSizeSplit(frame) : PrepareFolderScan(frame))) return;
    SetBusy(true);
    // If the frame refuses to start the run, the form leaves its busy state so Split shows again.
    if (!frame_->StartRun(StageKind::IndexScan)) SetBusy(false);
}

bool PlaceholderForm::PrepareFolderScan(CMainFrame& frame) {
    // A folder scan always gets ready: scan mode on, split run off, and the tree marked not ready
    // until the scan builds it.
    frame.Job.Mode = SplitMode::Folders;
    frame.Run.ScanMode = true;
    frame.Run.SplitRun = false;
    frame.Scan.FolderTreeReady = false;
    return true;
}

bool PlaceholderForm::PrepareSizeSplit(CMainFrame& frame) {
    const QString destination = destination_->text().trimmed();
    // The destination must name an existing folder; otherwise the user gets an OK-only message.
    // frame_ is not null here because OnSplit checks it first.
    if (destination.isEmpty() || !QFileInfo(destination).isDir()) {
        frame_->Ask(tr("Split"), tr("Choose an existing destination folder."),
                    MessageBoxKind::Information, true);
        return false;
    }
    // When the output is not ready, the size split stops before any job field changes.
    if (!frame_->EnsureOutputReady()) return false;
    frame.Job.UseFolderSelection = false;
    frame.Job.Mode = SplitMode::Size;
    // Shifting by 20 turns MB into bytes: 1024 gives 1073741824. Widening to int64_t first keeps
    // the top value, 51200 << 20 = 53687091200, from overflowing an int.
    frame.Job.SplitSizeBytes = int64_t{sizeMb_->value()} << 20;
    frame.Job.ItemFilterActive = true;
    frame.Run.ScanMode = false;
    frame.Run.SplitRun = true;
    frame.Run.LogText.clear();
    BuildSplitOutputName(frame, destination.toStdString());
    return true;
}

void PlaceholderForm::OnStop() {
    if (frame_ != nullptr) frame_->StopRun();
}

void PlaceholderForm::SetBusy(bool busy) {
    split_->setVisible(!busy);
    stop_->setVisible(busy);
    for (QWidget* input : {static_cast<QWidget*>(files_), static_cast<QWidget*>(option_),
                           static_cast<QWidget*>(destination_), static_cast<QWidget*>(sizeMb_)}) {
        input->setEnabled(!busy);
    }
}

void PlaceholderForm::EnableControl(FormControl control, bool enabled) {
    if (QWidget* widget = Control(control)) widget->setEnabled(enabled);
}

int PlaceholderForm::MailIdListCount() const { return mailIds_->count(); }

// Both status line ids map to the one label and both bar ids to the one bar. Controls this form
// lacks give null, which EnableControl and ShowControl skip. The return after the switch covers
// values outside the enum.
QWidget* PlaceholderForm::Control(FormControl control) const {
    switch (control) {
        case FormControl::StatusLine:
        case FormControl::SecondStatusLine:
            return status_;
        case FormControl::ProgressBar:
        case FormControl::SecondProgressBar:
            return progress_;
        case FormControl::StopButton:
            return stop_;
        case FormControl::SplitButton:
            return split_;
        case FormControl::DestinationEdit:
            return destination_;
        case FormControl::MailIdList:
            return mailIds_;
        case FormControl::BusyAnimation:
        case FormControl::MailIdSearchEdit:
        case FormControl::FindButton:
        case FormControl::SelectAllButton:
        case FormControl::UnselectAllButton:
            return nullptr;
    }
    return nullptr;
}

void PlaceholderForm::SetControlText(FormControl control, const QString& text) {
    // Only the status line ids take text; every other control ignores it.
    if (control == FormControl::StatusLine || control == FormControl::SecondStatusLine) {
        status_->setText(text);
    }
}
void PlaceholderForm::ShowControl(FormControl control, bool visible) {
    if (QWidget* widget = Control(control)) widget->setVisible(visible);
}
// The bar argument is ignored, because the form has a single bar.
void PlaceholderForm::SetProgressRange(FormControl, int lower, int upper) {
    progress_->setRange(lower, upper);
}
void PlaceholderForm::SetProgressPosition(FormControl, int position) {
    progress_->setValue(position);
}
void PlaceholderForm::SetProgressStep(FormControl, int step) { progressStep_ = step; }
void PlaceholderForm::StepProgress(FormControl, int steps) {
    // Advances by steps times the set step, capped at the maximum: at 95 with step 10 and a
    // maximum of 100, one step gives 100.
    progress_->setValue(std::min(progress_->maximum(), progress_->value() + steps * progressStep_));
}

// Clearing the map with the tree drops every earlier handle, so later calls with them find nothing
// and return.
TreeItemHandle PlaceholderForm::ResetTree() {
    tree_->clear();
    treeItems_.clear();
    auto* root = new QTreeWidgetItem(tree_, QStringList{"Root Item"});
    root->setCheckState(0, Qt::Checked);
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    const TreeItemHandle handle = nextTreeItem_++;
    treeItems_[handle] = root;
    return handle;
}

TreeItemHandle PlaceholderForm::InsertTreeItem(TreeItemHandle parent, const QString& label, int) {
    auto it = treeItems_.find(parent);
    // An unknown parent gives 0, which is never a key, so calls made with it do nothing.
    if (it == treeItems_.end()) return 0;
    auto* item = new QTreeWidgetItem(it->second, QStringList{label});
    // Children are sorted again after each insert, so folders show in label order; the image
    // argument is not used.
    it->second->sortChildren(0, Qt::AscendingOrder);
    const TreeItemHandle handle = nextTreeItem_++;
    treeItems_[handle] = item;
    return handle;
}

void PlaceholderForm::SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                                        bool) {
    auto it = treeItems_.find(item);
    if (it == treeItems_.end()) return;
    it->second->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(folderId));
    // State image 2 means checked and 3 partly checked; any other value clears the check. The
    // folder id is kept under Qt::UserRole.
    it->second->setCheckState(0, stateImage == 2   ? Qt::Checked
                                 : stateImage == 3 ? Qt::PartiallyChecked
                                                   : Qt::Unchecked);
}

void PlaceholderForm::SelectTreeItem(TreeItemHandle item) {
    auto it = treeItems_.find(item);
    if (it == treeItems_.end()) return;
    // Expands the item and each ancestor up to the root, so the item is visible when it becomes
    // current.
    for (QTreeWidgetItem* at = it->second; at != nullptr; at = at->parent()) at->setExpanded(true);
    tree_->setCurrentItem(it->second);
}

void PlaceholderForm::ShowScanResults(const std::map<std::string, std::string>& mailIds) {
    mailIds_->clear();
    // Only the map's values, the addresses, are listed; the list's own sorting orders them by
    // text, not by key.
    for (const auto& [key, address] : mailIds) mailIds_->addItem(QString::fromStdString(address));
    tree_->expandAll();
    if (tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(0));
}

// Both run-end hooks just leave the busy state; the multi-run flag is not used.
void PlaceholderForm::EnableControlsAfterRun() { SetBusy(false); }

void PlaceholderForm::EnableControlsAfterMultiRun(bool) { SetBusy(false); }

}  // namespace pelmora
