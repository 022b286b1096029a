/*
 * Shows a modal dialog that runs a file's layout detection on a worker thread and writes the
 * result to the frame. The first showing starts the worker, which opens the file and counts leaf
 * hits. Each hit is posted back to advance the progress bar, and the outcome is posted to OnDone,
 * which accepts the dialog. Cancel, closing the window and the dialog's reject path all go to
 * AskToCancel, which may set the stop flag that is passed to the count. Run blocks in exec, joins
 * the worker, then decides and stores PstFormat.
 */
#include "ui/DetectFile.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/RegularFile.h"
#include "platform/UniqueFd.h"
#include "state/MainFrame.h"
#include "state/NamedStrings.h"
#include "ui/FormStrings.h"

namespace pelmora {

// The lambda keeps stop by reference, so that atomic must outlive the thread; CDetectFile resets
// thread_, and so joins it, in both Run and its destructor.
CDetectFileThread::CDetectFileThread(std::string path, const std::atomic<bool>& stop,
                                     std::function<void()> onHit,
                                     std::function<void(Outcome)> onDone)
    : thread_(
          [path = std::move(path), &stop, onHit = std::move(onHit), onDone = std::move(onDone)] {
              Outcome outcome;
              // When the open fails, Refusal and SystemError say why and Hits stays empty; onDone
              // runs once either way.
              UniqueFd file(OpenRegularFileForRead(path, &outcome.Refusal, &outcome.SystemError));
              if (file.IsOpen()) {
                  outcome.Opened = true;
                  outcome.Hits = CountNbtLeafHits(file.Get(), stop, onHit);
              }
              onDone(outcome);
          }) {}

CDetectFileThread::~CDetectFileThread() { Join(); }

void CDetectFileThread::Join() {
    if (thread_.joinable()) thread_.join();
}

CDetectFile::CDetectFile(CMainFrame& frame, std::string path, QWidget* owner)
    : QDialog(owner), frame_(frame), path_(std::move(path)) {
    setWindowTitle(FormText(IdProductName));
    setModal(true);
    text_ = new QLabel(FormText(IdDetectWait), this);
    QFont font = text_->font();
    font.setBold(true);
    font.setItalic(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    text_->setFont(font);
    progress_ = new QProgressBar(this);
    // Each hit adds one, capped at the maximum, so the bar is full after six hits and later hits
    // leave it full.
    progress_->setRange(0, 6);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(cancel_, &QPushButton::clicked, this, &CDetectFile::AskToCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(progress_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CDetectFile::~CDetectFile() {
    // A dialog torn down early still waits for its worker: the worker refers to it.
    cancelled_ = true;
    thread_.reset();
}

int32_t CDetectFile::Run() {
    exec();
    // exec returns only through accept, which follows done_, so outcome_ already holds the
    // worker's outcome; the join waits for the thread itself to end.
    thread_.reset();
    if (!outcome_.Opened) {
        refusalText_ = SourceRefusalText(frame_.Ui, path_, outcome_.Refusal, outcome_.SystemError);
        ShowMessageDialog(frame_, FormText(IdProductName).toStdString(), refusalText_,
                          MessageBoxKind::Information, true);
        frame_.Scan.PstFormat = PstFormat::NotPst;
    } else if (cancelled_) {
        frame_.Scan.PstFormat = PstFormat::NotPst;
    } else {
        frame_.Scan.PstFormat = DecidePstFormat(outcome_.Hits, frame_.Scan);
    }
    return static_cast<int32_t>(frame_.Scan.PstFormat);
}

void CDetectFile::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog shown again keeps its running worker instead of starting a second one.
    if (thread_) return;
    // The worker reaches the dialog only through queued calls, which Qt drops once the
    // dialog is gone; the dialog joins the worker before it goes.
    QProgressBar* bar = progress_;
    thread_ = std::make_unique<CDetectFileThread>(
        path_, cancelled_,
        [bar] {
            QMetaObject::invokeMethod(
                bar, [bar] { bar->setValue(std::min(bar->value() + 1, bar->maximum())); },
                Qt::QueuedConnection);
        },
        [this](CDetectFileThread::Outcome outcome) {
            QMetaObject::invokeMethod(
                this, [this, outcome] { OnDone(outcome); }, Qt::QueuedConnection);
        });
}

void CDetectFile::OnDone(CDetectFileThread::Outcome outcome) {
    outcome_ = outcome;
    done_ = true;
    // An open stop question is answered first; its answer decides.
    if (!asking_) accept();
}

void CDetectFile::AskToCancel() {
    // Once the detection is done, or while the question is already open, further requests do
    // nothing, so only one question is shown at a time.
    if (done_ || asking_) return;
    asking_ = true;
    const int answer =
        ShowMessageDialog(frame_, FormText(IdStopProcess).toStdString(),
                          FormText(IdStopQuestion).toStdString(), MessageBoxKind::Question, false);
    asking_ = false;
    if (answer == 1) cancelled_ = true;
    // An OnDone that arrived during the question left the accept to this point.
    if (done_) accept();
}

void CDetectFile::closeEvent(QCloseEvent* event) {
    // The dialog ends only when the detection ends; closing it asks to stop.
    event->ignore();
    AskToCancel();
}

void CDetectFile::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape do not end the dialog.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Any other route to reject asks to stop instead of ending the dialog, so exec ends only through
// accept.
void CDetectFile::reject() { AskToCancel(); }

}  // namespace pelmora
