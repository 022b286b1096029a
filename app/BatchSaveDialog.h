#pragma once
// "Save Batch File": proposes a batch file name in the user's documents folder, stamped with
// the time and the job's kind, and lets the user pick another one.
#include <QDateTime>
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace pelmora {

enum class BatchJobKind { None, Date, Size };

class CSelectBatchDestDlg : public QDialog {
    Q_OBJECT
  public:
    using BrowseFunction =
        std::function<QString(QWidget* parent, const QString& filter, const QString& initial)>;
    // savePath is CMainFrame::BatchSavePath: proposed on opening, changed by browsing.
    CSelectBatchDestDlg(std::string& savePath, const std::string& loadedBatchPath,
                        BatchJobKind kind, const QString& documentsFolder, const QDateTime& now,
                        BrowseFunction browse, std::function<void()> showBatchHelp,
                        QWidget* parent = nullptr);

    QPushButton* OkButton() const { return ok_; }
    void OnBrowse();

    // documents/SplitterBatch_03-04-2025 14-05-09_size.dat; empty for no kind.
    static QString ProposedPath(const QString& documentsFolder, const QDateTime& now,
                                BatchJobKind kind);
    // A chosen save name as it is written: ".dat" added when missing, then the kind's suffix
    // in place of the last four characters ("jobs" -> "jobs_time.dat").
    static QString ChosenPath(const QString& chosen, BatchJobKind kind);

  private:
    std::string& savePath_;
    std::string loadedBatchPath_;
    BatchJobKind kind_;
    BrowseFunction browseFunction_;
    QLineEdit* pathEdit_;
    QPushButton* ok_;
};

}  // namespace pelmora
