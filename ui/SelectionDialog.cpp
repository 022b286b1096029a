/*
 * Builds the dialog that lists set-aside files. The constructor takes its caption and label from
 * the mode table and fills a one-column list. ShowReasons can then add a second, wrapping reason
 * column. Show opens an application-modal instance that deletes itself when closed. Rows match
 * files by position, so reasons must come in the same order as the files.
 */
#include "ui/SelectionDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/FormStrings.h"

namespace pelmora {
namespace {

// Rows as tall as their texts wrapped at their columns' widths: a reason is read whole.
class WrappedRowsDelegate : public QStyledItemDelegate {
  public:
    // The view is kept to read its style and its column widths when a row is measured.
    explicit WrappedRowsDelegate(QTreeWidget* view) : QStyledItemDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        // The text is measured at the column width less a focus-frame margin plus one pixel on
        // each side, against a very tall bound so that height never limits it; the width stays at
        // least 1 for a collapsed column.
        const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        const int width = std::max(1, view_->header()->sectionSize(index.column()) - 2 * margin);
        const QRect text =
            item.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, item.text);
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        // Width stays the base hint; the height only grows, never below the base row height.
        return {base.width(), std::max(base.height(), text.height() + 2 * margin)};
    }

  private:
    QTreeWidget* view_;
};

// One mode's caption and label string ids.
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
    {CPSTSelectionDlg::BatchRecordsSetAside, IdSelectBatchFileCaption, IdBatchRecordsSetAside},
    {CPSTSelectionDlg::NothingWithinDates, IdSplitCompleteCaption, IdSplittingCompleted},
};

}  // namespace

CPSTSelectionDlg::CPSTSelectionDlg(int mode, const std::vector<std::string>& files, QWidget* parent)
    : QDialog(parent), label_(new QLabel(this)), fileList_(new QTreeWidget(this)) {
    setWindowTitle(FormText(IdProductName));
    label_->setWordWrap(true);
    // The loop has no break, so a repeated mode takes the last match; a mode found nowhere keeps
    // the product-name caption and an empty label.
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
        // The tooltip holds the whole path where the column cuts it short.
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

void CPSTSelectionDlg::ShowReasons(const QStringList& reasons, int headingId) {
    label_->setText(FormText(headingId));
    fileList_->setColumnCount(2);
    fileList_->setHeaderLabels({FormText(IdFilePath), FormText(IdFailureReason)});
    // A reason is read whole: it wraps within its column, and the row grows to hold it, also
    // when the columns change their widths.
    fileList_->setWordWrap(true);
    fileList_->setUniformRowHeights(false);
    fileList_->setTextElideMode(Qt::ElideMiddle);
    // The delegate is parented to the list, so the list owns and deletes it.
    fileList_->setItemDelegate(new WrappedRowsDelegate(fileList_));
    fileList_->header()->setStretchLastSection(false);
    fileList_->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Row heights are cached; laying the items out again on every column resize makes sizeHint
    // measure each row at its new width.
    connect(fileList_->header(), &QHeaderView::sectionResized, fileList_,
            [list = fileList_] { list->doItemsLayout(); });
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = fileList_->topLevelItem(i);
        // QStringList::value gives an empty string past the end, so with fewer reasons than files
        // the later rows stay blank.
        row->setText(1, reasons.value(i));
        row->setToolTip(1, reasons.value(i));
    }
    resize(640, 480);
}

CPSTSelectionDlg* CPSTSelectionDlg::Show(int mode, const std::vector<std::string>& files,
                                         QWidget* parent) {
    auto* dialog = new CPSTSelectionDlg(mode, files, parent);
    // With WA_DeleteOnClose the returned pointer is valid only until the dialog closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

}  // namespace pelmora
