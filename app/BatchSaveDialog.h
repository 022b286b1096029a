#pragma once
// "Save Batch File": proposes a batch file name in the user's documents folder, stamped with
// the time and the job's kind, and lets the user type another one or pick it by browsing.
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
    // savePath is FileListState::BatchSavePath: proposed on opening, changed by browsing, and
    // taken from the edit on OK.
    CSelectBatchDestDlg(std::string& savePath, const std::string& loadedBatchPath,
                        BatchJobKind kind, const QString& documentsFolder, const QDateTime& now,
                        BrowseFunction browse, std::function<void()> showBatchHelp,
                        QWidget* parent = nullptr);

    QPushButton* OkButton() const { return ok_; }
    QLineEdit* PathEdit() const { return pathEdit_; }
    void OnBrowse();
    void OnOk();

    // The folder batch files are proposed in (never the program's own): the user's documents
    // folder, made when it is missing (a new account may have none yet); the home folder when
    // it cannot be made.
    static QString DocumentsFolder();
    // documents/SplitterBatch_03-04-2025 14-05-09_size.dat; empty for no kind.
    static QString ProposedPath(const QString& documentsFolder, const QDateTime& now,
                                BatchJobKind kind);
    // A chosen save name as it is written: ".dat" added when missing, then the kind's suffix
    // in place of the last four characters ("jobs" -> "jobs_time.dat").
    static QString ChosenPath(const QString& chosen, BatchJobKind kind);
    // A name typed into the edit as it is written: blanks around it dropped, a relative name
    // taken in the documents folder, ".dat" added when missing; otherwise as typed.
    static QString TypedPath(const QString& typed, const QString& documentsFolder);

  private:
    std::string& savePath_;
    std::string loadedBatchPath_;
    BatchJobKind kind_;
    QString documentsFolder_;
    BrowseFunction browseFunction_;
    QLineEdit* pathEdit_;
    QPushButton* ok_;
};

// Runs "Save Batch File" over savePath as the commands show it: the proposal in the documents
// folder and the system's save dialog for browsing. True for OK with a path.
bool RunSaveBatchDialog(QWidget* owner, std::string& savePath, const std::string& loadedBatchPath,
                        BatchJobKind kind, const QDateTime& now,
                        std::function<void()> showBatchHelp);

}  // namespace pelmora
