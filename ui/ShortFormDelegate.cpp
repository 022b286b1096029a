/*
 * Draws a cell's short form when its whole text does not fit the cell's rectangle, and measures a
 * column's widest short text so that a view can size the column to it. Both rely on CellWidth, the
 * style's size for an item-view option.
 */
#include "ui/ShortFormDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace pelmora {
namespace {

int CellWidth(const QStyleOptionViewItem& option) {
    // An option without a widget is measured with the application style.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), option.widget)
        .width();
}

}  // namespace

ShortFormDelegate::ShortFormDelegate(ShortFormOf shortForm, QObject* parent)
    : QStyledItemDelegate(parent), shortForm_(std::move(shortForm)) {}

int ShortFormDelegate::ShortWidth(const QAbstractItemView& view, int column) const {
    const QAbstractItemModel* model = view.model();
    int widest = 0;
    // A view without a model gives 0.
    for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        QStyledItemDelegate::initStyleOption(&option, index);
        // Only the text is swapped, so icon, font and margins still count in the width.
        option.text = shortForm_(index);
        widest = std::max(widest, CellWidth(option));
    }
    return widest;
}

// Only a cell being drawn has a place to measure against; asked for its size, a cell gives the
// whole text's.
void ShortFormDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // An empty rectangle, as in a size query, or a whole text that fits keeps the whole text; an
    // empty short form keeps it too.
    if (option->rect.isEmpty() || CellWidth(*option) <= option->rect.width()) return;
    const QString shorter = shortForm_(index);
    if (!shorter.isEmpty()) option->text = shorter;
}

}  // namespace pelmora
