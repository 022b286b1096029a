#pragma once
// The small modal dialog shown while the layout of the chosen source is detected: a text, a
// progress bar and Cancel. The detection runs on its own thread; the dialog closes when the
// thread ends, and the result is written to the frame on the user-interface thread.
#include <QDialog>
#include <atomic>
#include <string>
#include <thread>

#include "platform/RegularFile.h"
#include "scan/LayoutDetection.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace pelmora {

struct CMainFrame;

// The detection worker: counts the node B-tree leaf trailers of one file.
class CDetectFileThread {
  public:
    struct Outcome {
        bool Opened = false;
        OpenRefusal Refusal = OpenRefusal::None;  // why it was not opened
        int SystemError = 0;
        LayoutHits Hits;
    };
    // Runs on a new thread; onHit runs on that thread for each counted hit, onDone once at the
    // end with the outcome.
    CDetectFileThread(std::string path, const std::atomic<bool>& stop, std::function<void()> onHit,
                      std::function<void(Outcome)> onDone);
    ~CDetectFileThread();
    CDetectFileThread(const CDetectFileThread&) = delete;
    CDetectFileThread& operator=(const CDetectFileThread&) = delete;
    void Join();

  private:
    std::thread thread_;
};

class CDetectFile : public QDialog {
    Q_OBJECT
  public:
    CDetectFile(CMainFrame& frame, std::string path, QWidget* owner);
    ~CDetectFile() override;

    // Shows the dialog until the detection ends, then stores ScanResults::PstFormat (0 when
    // the user cancelled or the file is no PST) and ScanResults::Uses4kPages; says why when
    // the source cannot be opened. Returns ScanResults::PstFormat.
    int32_t Run();
    // The source could not be opened, and the user has been told why: nothing more to say.
    bool OpenRefused() const { return outcome_.Refusal != OpenRefusal::None; }
    // What the user was told when the source could not be opened.
    const std::string& RefusalText() const { return refusalText_; }
    // The user stopped the detection.
    bool Cancelled() const { return cancelled_; }

    QProgressBar* Progress() const { return progress_; }
    QPushButton* CancelButton() const { return cancel_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void AskToCancel();
    void OnDone(CDetectFileThread::Outcome outcome);

    CMainFrame& frame_;
    std::string path_;
    QLabel* text_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    std::atomic<bool> cancelled_{false};
    bool asking_ = false;
    bool done_ = false;
    CDetectFileThread::Outcome outcome_;
    std::string refusalText_;
    std::unique_ptr<CDetectFileThread> thread_;
};

}  // namespace pelmora
