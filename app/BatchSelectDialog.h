#pragma once
// "Select Batch File": the user picks or types a batch file (.dat) or a batch input text (.txt).
// The result is 1 for a batch file, 2 for a batch input text, -1 for Cancel or any other name.
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora {

class CSelectBatchDlg : public QDialog {
    Q_OBJECT
  public:
    // browse asks the user for a file (an open-file dialog in the program; tests answer it),
    // opened in startFolder: the documents folder, where Create Batch File saves, or the
    // folder of the file chosen before.
    using BrowseFunction =
        std::function<QString(QWidget* parent, const QString& filter, const QString& startFolder)>;
    CSelectBatchDlg(BrowseFunction browse, std::function<void()> showBatchHelp,
                    QWidget* parent = nullptr);

    int Result() const { return result_; }
    QString Path() const { return path_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* BrowseButton() const { return browse_; }

    void OnBrowse();
    void OnOkClicked();
    void OnCancelClicked();

    // 1 for a name ending in .dat, 2 for .txt (without regard to case), -1 otherwise.
    static int KindOfPath(const QString& path);

  private:
    BrowseFunction browseFunction_;
    QLineEdit* pathEdit_;
    QPushButton* browse_;
    QPushButton* ok_;
    QString path_;
    int result_ = -1;
};

// Turns a filter of the string table ("Name (*.DAT)|*.DAT|...||") into a file dialog's filter
// ("Name (*.DAT *.dat);;...").
QString FileDialogFilter(const QString& tableFilter);

// The layout both batch dialogs share: the prompt, the path with its browse button, a note,
// then the "what is a batch file" link beside OK and Cancel.
struct BatchPathDialogParts {
    QString Prompt;
    QLineEdit* Path;
    QPushButton* Browse;
    QLabel* Note;
    QPushButton* Ok;
    QPushButton* Cancel;
};
void LayOutBatchPathDialog(QDialog& dialog, const BatchPathDialogParts& parts,
                           const std::function<void()>& showBatchHelp);

}  // namespace pelmora
