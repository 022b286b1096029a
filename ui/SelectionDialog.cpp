#include "ui/SelectionDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/FormStrings.h"

namespace pelmora {
namespace {

struct ModeTexts {
    int Mode;
    int CaptionId;
    int LabelId;
};
// Modes 4 and 5 keep the dialog's own caption, the product name.
constexpr ModeTexts kModes[] = {
    {CPSTSelectionDlg::FilesExist, IdFileExistsCaption, IdFilesExist},
    {CPSTSelectionDlg::Undersized, IdSplitSizeCaption, IdUndersizedFiles},
    {CPSTSelectionDlg::ReversedDates, IdProductName, IdReversedDateFiles},
    {CPSTSelectionDlg::SplitFailed, IdProductName, IdFailedFiles},
};

}  // namespace

CPSTSelectionDlg::CPSTSelectionDlg(int mode, const std::vector<std::string>& files, QWidget* parent)
    : QDialog(parent), label_(new QLabel(this)), fileList_(new QTreeWidget(this)) {
    setWindowTitle(FormText(IdProductName));
    label_->setWordWrap(true);
    for (const ModeTexts& texts : kModes) {
        if (texts.Mode != mode) continue;
        setWindowTitle(FormText(texts.CaptionId));
        label_->setText(FormText(texts.LabelId));
    }
    fileList_->setColumnCount(1);
    fileList_->setHeaderLabels({FormText(IdFilePath)});
    fileList_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fileList_->setRootIsDecorated(false);
    fileList_->setSelectionMode(QAbstractItemView::SingleSelection);
    fileList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const std::string& file : files) {
        auto* row = new QTreeWidgetItem(fileList_, {QString::fromStdString(file)});
        row->setToolTip(0, row->text(0));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(fileList_, 1);
    layout->addWidget(buttons);
    resize(440, 480);
}

CPSTSelectionDlg* CPSTSelectionDlg::Show(int mode, const std::vector<std::string>& files,
                                         QWidget* parent) {
    auto* dialog = new CPSTSelectionDlg(mode, files, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

}  // namespace pelmora
