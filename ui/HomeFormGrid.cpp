// The home form's side of the criteria grid: the checked files it is filled from, the jobs it
// reads back, and the dialog that lists the files a command sets aside.
#include <QDialog>
#include <QTreeWidget>

#include "app/GuiUiPort.h"
#include "state/MainFrame.h"
#include "ui/CriteriaGrid.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormParts.h"
#include "ui/SelectionDialog.h"

namespace pelmora {

using namespace form_parts;

void CHomeForm::FillCriteriaGrid() {
    std::vector<CCriteriaGrid::CheckedFile> checked;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = fileList_->topLevelItem(i);
        if (row->checkState(CheckColumn) != Qt::Checked) continue;
        checked.push_back(
            {row->text(NameColumn).toStdString(), row->text(PathColumn).toStdString()});
    }
    criteriaGrid_->FillCriteriaGrid(checked);
    FitPanes();
    // A batch's grid shows its own kind of job.
    const SplitMode mode = frame_.Job.Mode;
    if (frame_.Files.BatchLoaded && (mode == SplitMode::Date || mode == SplitMode::Size))
        CheckOnlyRadio(mode == SplitMode::Date ? SplitChoice::ByDate : SplitChoice::BySize);
}

std::list<SplitJobEntry> CHomeForm::CriteriaJobs() const { return criteriaGrid_->CriteriaJobs(); }

void CHomeForm::SetBatchReloader(std::function<void()> reload) {
    criteriaGrid_->SetReloadBatch(std::move(reload));
}

void CHomeForm::ShowSetAsideFiles(int mode, const std::vector<std::string>& files) {
    CPSTSelectionDlg::Show(mode, files, this);
}

bool CHomeForm::ShowFailedFiles(const QStringList& paths, const QStringList& reasons,
                                int headingId) {
    std::vector<std::string> files;
    for (const QString& path : paths) files.push_back(path.toStdString());
    // A job whose files all split, some of them into an empty output, ended complete.
    const int mode = headingId == IdSplittingCompleted ? CPSTSelectionDlg::NothingWithinDates
                                                       : CPSTSelectionDlg::SplitFailed;
    auto* dialog = CPSTSelectionDlg::Show(mode, files, this);
    dialog->ShowReasons(reasons, headingId);
    runEndList_ = dialog;
    // Hidden before it says it is done: the commands read it as answered.
    connect(dialog, &QDialog::finished, this, [this] { NotifyStateChanged(); });
    return true;
}

bool CHomeForm::RunEndShown() const { return runEndList_ != nullptr && runEndList_->isVisible(); }

}  // namespace pelmora
