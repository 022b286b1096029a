// The layout a loaded batch shows: its files and their grid, ready for Split; and the options a
// loaded batch allows.
#include <QGroupBox>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/batch/BatchFile.h"
#include "app/batch/BatchInputFile.h"
#include "state/MainFrame.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormParts.h"

namespace pelmora {

using namespace form_parts;

// A loaded batch: its files and their grid, ready for Split; no single-file controls.
void CHomeForm::ShowMultiPstLayout() {
    topStack_->setCurrentIndex(1);
    for (QRadioButton* radio : {byDateRadio_, bySizeRadio_, byMailIdRadio_, selectAndSplitRadio_})
        radio->show();
    SetMultipleLayout(true);
    RecordHeaderState();
    RestoreOptionRadios();
    ShowCriteriaGrid(frame_.Job.Mode == SplitMode::Size ? IdSizeHelp : IdDateHelp);
    splitButton_->show();
    for (QWidget* hidden :
         {static_cast<QWidget*>(stopButton_), static_cast<QWidget*>(progressBar_),
          static_cast<QWidget*>(statusLine_), static_cast<QWidget*>(busyAnimation_)}) {
        hidden->hide();
    }
    busyMovie_->stop();
    NotifyStateChanged();
}

// The file is read again, not the kind remembered at loading: By Date on a size batch would
// run its entries as dates that were never set, By Size on a date batch as pieces of 0 GB.
// A batch file that can no longer be read blocks neither option.
bool CHomeForm::BatchRefusesOption(bool byDate) {
    if (!frame_.Files.BatchLoaded) return false;
    bool refused = false;
    if (frame_.Files.BatchFileKind == BatchSourceKind::BatchFile) {
        const std::optional<BatchSplitKind> kind = ReadBatchFileKind(frame_.Files.BatchFilePath);
        refused = kind == (byDate ? BatchSplitKind::Size : BatchSplitKind::Date);
    } else if (frame_.Files.BatchFileKind == BatchSourceKind::TextInput) {
        refused = ClassifyTextBatchFile(frame_.Files.BatchFilePath) !=
                  (byDate ? kTextBatchDate : kTextBatchSize);
    }
    if (!refused) return false;
    // The choice goes back before the message, so the form never shows both options ticked.
    RestoreOptionRadios();
    Ask(IdInvalidOptionCaption, byDate ? IdSizeOnlyBatch : IdDateOnlyBatch,
        MessageBoxKind::Information, true);
    return true;
}

}  // namespace pelmora
