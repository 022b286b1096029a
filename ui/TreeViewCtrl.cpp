#include "ui/TreeViewCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace pelmora {
namespace {

// Beside the folder id the form keeps in Qt::UserRole + 1.
constexpr int kHoldsItemsRole = Qt::UserRole + 2;
constexpr int kOwnItemsChosenRole = Qt::UserRole + 3;

// Exposes the delegate's own layout of a row so hit tests match what is drawn.
class CheckLayoutDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QRect CheckRect(const QStyleOptionViewItem& base, const QModelIndex& index) const {
        QStyleOptionViewItem option = base;
        initStyleOption(&option, index);
        const QWidget* view = option.widget;
        return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    }
};

Qt::CheckState QtStateOf(int state) {
    switch (state) {
        case TreeChecked:
            return Qt::Checked;
        case TreePartlyChecked:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

// The children of the item's parent (the top level for a top-level item).
template <typename Visit>
bool AllSiblings(const QTreeWidgetItem* item, Visit ok) {
    const QTreeWidgetItem* parent = item->parent();
    const QTreeWidget* tree = item->treeWidget();
    const int count = parent ? parent->childCount() : (tree ? tree->topLevelItemCount() : 1);
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* sibling = parent ? parent->child(i)
                                         : tree ? tree->topLevelItem(i)
                                                : item;
        if (!ok(CTreeViewCtrl::GetCheckState(sibling))) return false;
    }
    return true;
}

void SetOwnItemsChosen(QTreeWidgetItem* item, bool chosen) {
    item->setData(0, kOwnItemsChosenRole, chosen);
}

// What the item's box shows of its folder and everything below it.
int ShownState(const QTreeWidgetItem* item) {
    const bool own = CTreeViewCtrl::OwnItemsChosen(item);
    if (item->childCount() == 0) return own ? TreeChecked : TreeUnchecked;
    const QTreeWidgetItem* child = item->child(0);
    const bool none = CTreeViewCtrl::AllSiblingsUnchecked(child);
    const bool all = CTreeViewCtrl::AllSiblingsChecked(child);
    if (!CTreeViewCtrl::HoldsItems(item))
        return none ? TreeUnchecked : all ? TreeChecked : TreePartlyChecked;
    if (own && all) return TreeChecked;
    if (!own && none) return TreeUnchecked;
    return TreePartlyChecked;
}

}  // namespace

CTreeViewCtrl::CTreeViewCtrl(QWidget* parent) : QTreeWidget(parent) {
    setItemDelegate(new CheckLayoutDelegate(this));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int CTreeViewCtrl::GetCheckState(const QTreeWidgetItem* item) {
    switch (item->checkState(0)) {
        case Qt::Checked:
            return TreeChecked;
        case Qt::PartiallyChecked:
            return TreePartlyChecked;
        default:
            return TreeUnchecked;
    }
}

void CTreeViewCtrl::SetCheckState(QTreeWidgetItem* item, int state) {
    item->setCheckState(0, QtStateOf(state));
    SetOwnItemsChosen(item, state != TreeUnchecked);
}

bool CTreeViewCtrl::HoldsItems(const QTreeWidgetItem* item) {
    return item->data(0, kHoldsItemsRole).toBool();
}

void CTreeViewCtrl::SetHoldsItems(QTreeWidgetItem* item, bool holds) {
    item->setData(0, kHoldsItemsRole, holds);
}

bool CTreeViewCtrl::OwnItemsChosen(const QTreeWidgetItem* item) {
    return item->data(0, kOwnItemsChosenRole).toBool();
}

bool CTreeViewCtrl::AllSiblingsUnchecked(const QTreeWidgetItem* item) {
    return AllSiblings(item, [](int state) { return state == TreeUnchecked; });
}

bool CTreeViewCtrl::AllSiblingsChecked(const QTreeWidgetItem* item) {
    return AllSiblings(item, [](int state) { return state == TreeChecked; });
}

// The boxes above an item show again what is chosen below them; the own items of the folders
// above stay as they were chosen.
void CTreeViewCtrl::UpdateAncestors(QTreeWidgetItem* item) {
    for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent()) {
        const int state = ShownState(parent);
        parent->setCheckState(0, QtStateOf(state));
        // A folder without items of its own is taken with what is chosen below it, so that it
        // keeps its own kind in the output rather than being made for its subfolders.
        if (!HoldsItems(parent)) SetOwnItemsChosen(parent, state != TreeUnchecked);
    }
}

void CTreeViewCtrl::SetDescendantsState(QTreeWidgetItem* item) {
    const int state = GetCheckState(item);
    const bool chosen = OwnItemsChosen(item);
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, QtStateOf(state));
        SetOwnItemsChosen(item->child(i), chosen);
        SetDescendantsState(item->child(i));
    }
}

void CTreeViewCtrl::ToggleItem(QTreeWidgetItem* item) {
    // Nothing to choose before a scan has loaded folders.
    if (RootItem == nullptr || RootItem->childCount() == 0) return;
    SetCheckState(item, GetCheckState(item) == TreeUnchecked ? TreeChecked : TreeUnchecked);
    SetDescendantsState(item);
    UpdateAncestors(item);
}

QRect CTreeViewCtrl::CheckBoxRect(const QTreeWidgetItem* item) const {
    const QModelIndex index = indexFromItem(item, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return static_cast<const CheckLayoutDelegate*>(itemDelegate())->CheckRect(option, index);
}

void CTreeViewCtrl::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item != nullptr && event->button() == Qt::LeftButton &&
        CheckBoxRect(item).contains(event->position().toPoint())) {
        if (RootItem == nullptr || RootItem->childCount() == 0) return;
        ToggleItem(item);
    }
    QTreeWidget::mousePressEvent(event);
}

void CTreeViewCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // A fast second click on a box is a second toggle, not an expand.
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item != nullptr && CheckBoxRect(item).contains(event->position().toPoint())) {
        mousePressEvent(event);
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CTreeViewCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentItem() != nullptr) {
        ToggleItem(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace pelmora
