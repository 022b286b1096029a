#pragma once
// The log report: the dialog that shows RunControl::LogText and saves it as a UTF-8 file.
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "app/WallClockTime.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelmora {

struct CMainFrame;

// "<folder>/Quorvel PST Log_<dd-MM-yyyy HH.mm.ss>.txt" (24-hour clock), or with " (2)",
// " (3)" ... before ".txt" when that name is taken: an existing file is never replaced.
// Writes the text's UTF-8 bytes, no byte-order mark; the path, or nothing when no file could
// be written (error tells why).
std::optional<QString> SaveLogReport(const QString& folder, const std::string& text,
                                     const QDateTime& now, QString* error = nullptr);

// The log as the report saves it: the counts the entries give after their labels' colons and
// tabs ("Total Mails:\t\t7") stand in one column, in a fixed-pitch font, whatever the labels'
// lengths in the language (spaces in place of the tabs). Other lines as they are.
std::string AlignedCounts(const std::string& logText);

// Adds the product-name heading once, however often the report is opened.
void AddLogHeading(std::string& logText);

class LogDialog : public QDialog {
    Q_OBJECT
  public:
    using Clock = std::function<QDateTime()>;
    LogDialog(CMainFrame& frame, QString& logFolder, QWidget* parent = nullptr,
              Clock clock = &WallClockDateTime);
    QPlainTextEdit* Text() const { return text_; }

  private:
    void OnSave();

    CMainFrame& frame_;
    QString& logFolder_;
    Clock clock_;
    QPlainTextEdit* text_;
    QPushButton* save_;
};

// Where the log's folder picker opens when the user has chosen no folder yet: the folder of the
// last split's output, or the destination it lay in, or the home folder.
QString LogPickerStart(const CMainFrame& frame);

// The Log Location dialog: a folder typed or chosen with Browse; OK only once there is one.
// Browse opens in the folder shown, when it is one, or else in startFolder.
class LogLocationDialog : public QDialog {
    Q_OBJECT
  public:
    LogLocationDialog(const QString& folder, const QString& startFolder, QWidget* parent = nullptr);
    QString Folder() const;
    void SetFolder(const QString& folder);

  private:
    QLineEdit* folder_;
    QPushButton* ok_;
    QString startFolder_;
};

}  // namespace pelmora
