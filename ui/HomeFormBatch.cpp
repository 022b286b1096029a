// The layout a loaded batch shows: its files and their grid, ready for Split.
#include <QGroupBox>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/state/MainFrame.h"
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
    ShowCriteriaGrid(frame_.App.MultiSplitBySize != 0 ? IdSizeHelp : IdDateHelp);
    splitButton_->show();
    for (QWidget* hidden :
         {static_cast<QWidget*>(stopButton_), static_cast<QWidget*>(progressBar_),
          static_cast<QWidget*>(statusLine_), static_cast<QWidget*>(busyAnimation_)}) {
        hidden->hide();
    }
    busyMovie_->stop();
    NotifyStateChanged();
}

}  // namespace pelmora
