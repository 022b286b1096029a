/*
 * Provides the Select Batch File dialog and the layout it shares with Save Batch File.
 * CSelectBatchDlg keeps the chosen path in path_, set either by typing or by the browse function.
 * OK maps the path's extension to a result code through KindOfPath, and Cancel sets -1.
 * FileDialogFilter turns the string table's "|"-separated name and pattern pairs into Qt's filter
 * syntax, with the filters joined by ";;".
 */
#include "app/BatchSelectDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "app/BatchSaveDialog.h"

namespace pelmora {

QString FileDialogFilter(const QString& tableFilter) {
    // Empty parts are dropped, and the rest are taken as name and pattern pairs; an odd part left
    // at the end is ignored.
    const QStringList parts = tableFilter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The pattern in both cases, since names on this system are case-sensitive.
        QString name = parts[i];
        const QString pattern = parts[i + 1];
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        // A parenthesised tail is cut from the name, and the pattern is listed in upper and lower
        // case. For example, "Batch (*.dat)" and "*.dat" give "Batch (*.DAT *.dat)".
        if (open >= 0) name = name.left(open).trimmed();
        filters << QStringLiteral("%1 (%2 %3)").arg(name, pattern.toUpper(), pattern.toLower());
    }
    return filters.join(QStringLiteral(";;"));
}

int CSelectBatchDlg::KindOfPath(const QString& path) {
    // The check ignores case: "a.dat" gives 1, "jobs.TXT" gives 2, and any other ending gives -1.
    if (path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) return 1;
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) return 2;
    return -1;
}

CSelectBatchDlg::CSelectBatchDlg(BrowseFunction browse, std::function<void()> showBatchHelp,
                                 QWidget* parent)
    : QDialog(parent),
      browseFunction_(std::move(browse)),
      pathEdit_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral(". . ."), this)),
      ok_(new QPushButton(AppString(sid::Ok), this)) {
    setObjectName("SelectBatchDialog");
    setWindowTitle(AppString(sid::SelectBatchFile));
    pathEdit_->setObjectName("BatchPathEdit");
    pathEdit_->setMinimumWidth(420);
    browse_->setObjectName("BatchBrowseButton");
    ok_->setObjectName("OkButton");
    // OK stays disabled until a path is typed or picked.
    ok_->setEnabled(false);
    ok_->setDefault(true);
    auto* cancel = new QPushButton(AppString(sid::Cancel), this);
    cancel->setObjectName("CancelButton");
    auto* hint = new QLabel(AppString(sid::TextBatchHint), this);
    hint->setWordWrap(true);
    connect(browse_, &QPushButton::clicked, this, &CSelectBatchDlg::OnBrowse);
    // A path may be typed as well as picked.
    connect(pathEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        path_ = text.trimmed();
        ok_->setEnabled(!path_.isEmpty());
    });
    connect(ok_, &QPushButton::clicked, this, &CSelectBatchDlg::OnOkClicked);
    connect(cancel, &QPushButton::clicked, this, &CSelectBatchDlg::OnCancelClicked);

    LayOutBatchPathDialog(
        *this, {AppString(sid::SelectBatchPrompt), pathEdit_, browse_, hint, ok_, cancel},
        showBatchHelp);
}

void CSelectBatchDlg::OnBrowse() {
    // Browsing starts in the documents folder while nothing is chosen, and otherwise in the chosen
    // path's folder.
    const QString startFolder =
        path_.isEmpty() ? CSelectBatchDestDlg::DocumentsFolder() : QFileInfo(path_).path();
    const QString chosen =
        browseFunction_(this, FileDialogFilter(AppString(sid::BatchOpenFilter)), startFolder);
    if (chosen.isEmpty()) return;
    path_ = chosen;
    pathEdit_->setText(path_);
    ok_->setEnabled(true);
}

void CSelectBatchDlg::OnOkClicked() {
    // Any other name counts as no choice; the command then goes on as after Cancel.
    result_ = KindOfPath(path_);
    accept();
}

void CSelectBatchDlg::OnCancelClicked() {
    // Cancel gives -1, which the command treats as no choice.
    result_ = -1;
    reject();
}

void LayOutBatchPathDialog(QDialog& dialog, const BatchPathDialogParts& parts,
                           const std::function<void()>& showBatchHelp) {
    auto* help = new QLabel(
        QStringLiteral("<a href=\"#\">%1</a>").arg(AppString(sid::WhatIsBatchFile).toHtmlEscaped()),
        &dialog);
    help->setObjectName("BatchHelpLink");
    QObject::connect(help, &QLabel::linkActivated, &dialog, [showBatchHelp] {
        // With no help callback, activating the link does nothing.
        if (showBatchHelp) showBatchHelp();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(parts.Path, 1);
    row->addWidget(parts.Browse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(parts.Ok);
    buttons->addWidget(parts.Cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(parts.Prompt, &dialog));
    layout->addLayout(row);
    layout->addWidget(parts.Note);
    layout->addLayout(buttons);
}

}  // namespace pelmora
