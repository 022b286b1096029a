#pragma once
// The dialog that lists PST files the program sets aside and says why: files already listed,
// files smaller than their split size, files whose end date lies before their start date,
// files whose split failed, and files of a completed job that gave no item within their dates. It
// only shows the list; its callers go on the same way however it is closed, so it opens without
// holding them up.
#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

class QLabel;
class QTreeWidget;

namespace pelmora {

class CPSTSelectionDlg : public QDialog {
    Q_OBJECT
  public:
    enum Mode : int {
        FilesExist = 1,
        Undersized = 3,
        ReversedDates = 4,
        SplitFailed = 5,
        BatchRecordsSetAside = 6,
        NothingWithinDates = 7
    };

    CPSTSelectionDlg(int mode, const std::vector<std::string>& files, QWidget* parent = nullptr);

    // Beside each file the reason it was set aside, shown whole, under the heading of that id.
    void ShowReasons(const QStringList& reasons, int headingId);

    QLabel* Label() const { return label_; }
    QTreeWidget* FileList() const { return fileList_; }

    // Opens the dialog modal to the application and deletes it when it closes.
    static CPSTSelectionDlg* Show(int mode, const std::vector<std::string>& files, QWidget* parent);

  private:
    QLabel* label_;
    QTreeWidget* fileList_;
};

}  // namespace pelmora
