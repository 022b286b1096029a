#pragma once
// Cells of a column whose texts have a shorter form (a time without its weekday and seconds):
// the whole text where the cell holds it, the short form where it does not. The column still
// asks for the whole text's width; the whole text stays in the item's tooltip.
#include <QStyledItemDelegate>
#include <functional>

namespace pelmora {

class ShortFormDelegate : public QStyledItemDelegate {
  public:
    using ShortFormOf = std::function<QString(const QModelIndex& index)>;
    ShortFormDelegate(ShortFormOf shortForm, QObject* parent);

    // What the widest short text of a column of a view needs, margins included.
    int ShortWidth(const QAbstractItemView& view, int column) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    ShortFormOf shortForm_;
};

}  // namespace pelmora
