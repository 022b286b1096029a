/*
 * Implements Save Batch File. The dialog edits savePath, a reference to the caller's string, in
 * place. The constructor overwrites it with a time-stamped proposal when the kind is known.
 * Browsing replaces it with ChosenPath's form of the picked name. OK keeps it unless the edit's
 * text differs, in which case TypedPath's form of the text is stored. The static path helpers hold
 * the naming rules without needing a window, and RunSaveBatchDialog supplies the system's save
 * dialog as the browse function.
 */
#include "app/BatchSaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "app/BatchSelectDialog.h"

namespace pelmora {

namespace {

QString KindSuffix(BatchJobKind kind) {
    // Every kind other than Date gets the size suffix. ProposedPath and ChosenPath return before
    // calling this for None.
    return kind == BatchJobKind::Date ? QStringLiteral("_time.dat") : QStringLiteral("_size.dat");
}
}  // namespace

QString CSelectBatchDestDlg::DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also answers true for a folder that already exists, so an existing documents folder
    // is used as it is.
    if (!documents.isEmpty() && QDir().mkpath(documents)) return documents;
    return QDir::homePath();
}

QString CSelectBatchDestDlg::ProposedPath(const QString& documentsFolder, const QDateTime& now,
                                          BatchJobKind kind) {
    // For None the constructor sees an empty proposal and keeps the savePath it was given.
    if (kind == BatchJobKind::None) return QString();
    return documentsFolder + QStringLiteral("/SplitterBatch_") +
           now.toString(QStringLiteral("dd-MM-yyyy HH-mm-ss")) + KindSuffix(kind);
}

QString CSelectBatchDestDlg::ChosenPath(const QString& chosen, BatchJobKind kind) {
    QString path = chosen;
    if (!path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) path += QStringLiteral(".dat");
    if (kind == BatchJobKind::None) return path;
    // The last four characters are always ".dat" here. For example, "jobs" becomes "jobs.dat" and
    // then "jobs_time.dat", and "a.DAT" with Size becomes "a_size.dat".
    return path.left(path.size() - 4) + KindSuffix(kind);
}

QString CSelectBatchDestDlg::TypedPath(const QString& typed, const QString& documentsFolder) {
    QString path = typed.trimmed();
    // A name that is all blanks stays empty.
    if (path.isEmpty()) return path;
    // A typed name gets no kind suffix, unlike a browsed one. For example, "jobs" in
    // /home/u/Documents becomes /home/u/Documents/jobs.dat.
    if (QDir::isRelativePath(path)) path = QDir(documentsFolder).filePath(path);
    if (!path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) path += QStringLiteral(".dat");
    return path;
}

CSelectBatchDestDlg::CSelectBatchDestDlg(std::string& savePath, const std::string& loadedBatchPath,
                                         BatchJobKind kind, const QString& documentsFolder,
                                         const QDateTime& now, BrowseFunction browse,
                                         std::function<void()> showBatchHelp, QWidget* parent)
    : QDialog(parent),
      savePath_(savePath),
      loadedBatchPath_(loadedBatchPath),
      kind_(kind),
      documentsFolder_(documentsFolder),
      browseFunction_(std::move(browse)),
      pathEdit_(new QLineEdit(this)),
      ok_(new QPushButton(AppString(sid::Ok), this)) {
    setObjectName("SaveBatchDialog");
    setWindowTitle(AppString(sid::SaveBatchFile));
    pathEdit_->setObjectName("BatchPathEdit");
    pathEdit_->setMinimumWidth(460);
    auto* browseButton = new QPushButton(QStringLiteral(". . ."), this);
    browseButton->setObjectName("BatchBrowseButton");
    ok_->setObjectName("OkButton");
    ok_->setDefault(true);
    auto* cancel = new QPushButton(AppString(sid::Cancel), this);
    cancel->setObjectName("CancelButton");
    auto* note = new QLabel(AppString(sid::SaveNote), this);
    note->setWordWrap(true);
    connect(browseButton, &QPushButton::clicked, this, &CSelectBatchDestDlg::OnBrowse);
    connect(ok_, &QPushButton::clicked, this, &CSelectBatchDestDlg::OnOk);
    connect(pathEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.trimmed().isEmpty()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    LayOutBatchPathDialog(*this,
                          {AppString(sid::SavePrompt), pathEdit_, browseButton, note, ok_, cancel},
                          showBatchHelp);

    const QString proposal = ProposedPath(documentsFolder, now, kind);
    // With no kind, savePath_ keeps the caller's value, which may be empty.
    if (!proposal.isEmpty()) savePath_ = proposal.toStdString();
    // Filling the edit emits textChanged, so OK starts enabled exactly when the path is not blank.
    pathEdit_->setText(QString::fromStdString(savePath_));
}

void CSelectBatchDestDlg::OnBrowse() {
    QString initial = QString::fromStdString(savePath_);
    // With no path yet, browsing starts from the loaded batch file's name, without its folder.
    if (initial.isEmpty()) initial = QFileInfo(QString::fromStdString(loadedBatchPath_)).fileName();
    const QString chosen =
        browseFunction_(this, FileDialogFilter(AppString(sid::BatchSaveFilter)), initial);
    if (chosen.isEmpty()) return;
    // The edit then matches savePath_, so an OK right after browsing keeps the name exactly as
    // ChosenPath made it.
    savePath_ = ChosenPath(chosen, kind_).toStdString();
    pathEdit_->setText(QString::fromStdString(savePath_));
    ok_->setEnabled(true);
}

void CSelectBatchDestDlg::OnOk() {
    // The edit shows the proposal or the browsed name until the user types over it.
    const QString shown = pathEdit_->text();
    // Any edit to the text, even restoring it by hand to a different spelling, sends it through
    // TypedPath.
    if (shown != QString::fromStdString(savePath_))
        savePath_ = TypedPath(shown, documentsFolder_).toStdString();
    accept();
}

bool RunSaveBatchDialog(QWidget* owner, std::string& savePath, const std::string& loadedBatchPath,
                        BatchJobKind kind, const QDateTime& now,
                        std::function<void()> showBatchHelp) {
    CSelectBatchDestDlg dialog(
        savePath, loadedBatchPath, kind, CSelectBatchDestDlg::DocumentsFolder(), now,
        [](QWidget* parent, const QString& filter, const QString& initial) {
            return QFileDialog::getSaveFileName(parent, AppString(sid::SaveBatchFile), initial,
                                                filter);
        },
        std::move(showBatchHelp), owner);
    // An accepted dialog that left the path empty counts the same as Cancel.
    return dialog.exec() == QDialog::Accepted && !savePath.empty();
}

}  // namespace pelmora
