// The home form's Find PST command: the folder choice, the search on its worker, the rows it
// finds and the form once it ends, and Stop while it runs.
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "state/MainFrame.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormHost.h"
#include "ui/HomeFormParts.h"
#include "ui/PstSearch.h"

namespace pelmora {

using namespace form_parts;

namespace {

// The activity of a search on the progress bar: a cycle of five steps.
constexpr int kFindProgressSteps = 5;

QString AddingFileText(const QString& name) { return FormText(IdAddingFile).arg(name); }

}  // namespace

void CHomeForm::FindPstFiles() {
    if (!MayAddFiles()) return;
    const QString folder =
        host_->ChooseFolder(this, FormText(IdSelectFolderTitle), QDir::homePath());
    // A cancelled dialog changes nothing.
    if (folder.isEmpty()) return;
    CommonAddOpening(false);
    if (fileList_->topLevelItemCount() > 0) ListTail();
    StartPstSearch(folder.toStdString());
}

void CHomeForm::SetSearchControlsEnabled(bool enabled) {
    for (QWidget* control :
         {static_cast<QWidget*>(byDateRadio_), static_cast<QWidget*>(bySizeRadio_),
          static_cast<QWidget*>(byMailIdRadio_), static_cast<QWidget*>(selectAndSplitRadio_),
          static_cast<QWidget*>(fileList_), static_cast<QWidget*>(criteriaList_),
          static_cast<QWidget*>(browseButton_)}) {
        control->setEnabled(enabled);
    }
}

void CHomeForm::StartPstSearch(const std::string& folder) {
    // Busy is set here, before the worker exists: the commands that change the list are off
    // from the first moment of the search.
    frame_.Run.Busy = true;
    searching_ = true;
    searchFolder_ = QDir::toNativeSeparators(QString::fromStdString(folder));
    searchListedAny_ = false;
    searchStopped_ = false;
    FindProgressStep = 0;
    SetSearchControlsEnabled(false);
    // Until the first file is found the line says where the search looks, not an empty name.
    statusLine_->setText(FormText(IdSearchingFolder).arg(searchFolder_));
    statusLine_->show();
    progressBar_->setRange(0, kFindProgressSteps);
    progressBar_->setValue(0);
    progressBar_->show();
    stopButton_->show();
    splitButton_->hide();
    NotifyStateChanged();
    // The worker's calls come back to this thread as queued calls; none arrives once the form
    // is gone (the worker is ended before).
    FindThread = std::make_unique<CFindThread>(
        folder, FindGate,
        [this](const std::string& path) {
            QMetaObject::invokeMethod(
                this, [this, path] { OnPstFound(path); }, Qt::QueuedConnection);
        },
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { OnPstSearchEnded(); }, Qt::QueuedConnection);
        });
    FindThread->Start();
}

void CHomeForm::OnPstFound(const std::string& path) {
    if (frame_.Files.AddedFileMap.count(path) != 0) return;
    AddFileRow(path);
    searchListedAny_ = true;
    // The list shows from its first row on, as it does after an add.
    topStack_->setCurrentIndex(1);
    QTreeWidgetItem* row = fileList_->topLevelItem(NextFileRow - 1);
    statusLine_->setText(AddingFileText(row->text(NameColumn)));
    if (FindProgressStep < kFindProgressSteps) {
        ++FindProgressStep;
        StepProgress(FormControl::ProgressBar, 1);
    } else {
        FindProgressStep = 0;
    }
    fileList_->scrollToItem(row);
}

void CHomeForm::OnPstSearchEnded() {
    searching_ = false;
    statusLine_->hide();
    progressBar_->hide();
    stopButton_->hide();
    SetSearchControlsEnabled(true);
    frame_.Run.Busy = false;
    if (fileList_->topLevelItemCount() > 0) {
        if (CountCheckedFiles() == 0) {
            frame_.Job.MultiPstMode = false;
        }
        ListTail();
    }
    NotifyStateChanged();
    if (!searchListedAny_ && !searchStopped_) {
        ShowMessageDialog(frame_, FormText(IdFindPstCaption).toStdString(),
                          FormText(IdNoPstFound).arg(searchFolder_).toStdString(),
                          MessageBoxKind::Information, true);
    }
}

bool CHomeForm::AskStopSearch() {
    // The walk waits at the gate while the question is open.
    FindGate.Close();
    const bool stop = Ask(IdStopProcess, IdStopQuestion, MessageBoxKind::Question, false) == 1;
    if (stop) {
        searchStopped_ = true;
        FindThread->Stop();
    }
    FindGate.Open();
    return stop;
}

}  // namespace pelmora
